#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// Every clip is rendered at this rate; the mixer is opened at the same rate.
inline constexpr int kSampleRate = 44100;

/// A rendered clip: 16-bit signed stereo, interleaved left/right.
struct PcmClip {
  std::vector<std::int16_t> samples;
  bool loop = false;

  std::size_t frames() const { return samples.size() / 2; }
  double seconds() const { return static_cast<double>(frames()) / kSampleRate; }
};

}  // namespace engine

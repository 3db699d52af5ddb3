#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/audio/pcm_clip.h"

namespace tides_test {

/// An effect recipe of exactly `seconds`: one sine held for the whole length
/// minus a 10 ms release.
inline std::string effect_of_length(double seconds) {
  return R"({"type":"effect","layers":[{"wave":"sine","freq":440,"duration":)" + std::to_string(seconds - 0.01) +
         R"(,"envelope":{"attack":0.005,"decay":0,"sustain":1,"release":0.01}}]})";
}

/// Largest change between neighbouring samples of one ear.
inline int largest_step(const engine::PcmClip& clip, std::size_t ear) {
  int step = 0;
  for (std::size_t i = 1; i < clip.frames(); ++i) {
    step = std::max(step, std::abs(clip.samples[i * 2 + ear] - clip.samples[(i - 1) * 2 + ear]));
  }
  return step;
}

/// The change from a loop's last sample back to its first.
inline int loop_jump(const engine::PcmClip& clip, std::size_t ear) {
  return std::abs(clip.samples[(clip.frames() - 1) * 2 + ear] - clip.samples[ear]);
}

}  // namespace tides_test

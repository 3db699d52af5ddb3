#pragma once

#include <vector>

#include "engine/audio/recipe.h"

namespace engine::synth {

/// A stereo float buffer, one vector per channel.
struct StereoBuffer {
  std::vector<float> left;
  std::vector<float> right;

  StereoBuffer() = default;
  explicit StereoBuffer(std::size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
  std::size_t frames() const { return left.size(); }
  /// Adds `mono` at `offset` with a gain and pan; writes past the end are
  /// dropped, and so are writes outside frames [lo, hi).
  void add(const std::vector<float>& mono, std::size_t offset, double gain, double pan, std::size_t lo = 0,
           std::size_t hi = static_cast<std::size_t>(-1));
};

/// Adds the echo of `send` to `out`.
void apply_echo(const Echo& echo, const StereoBuffer& send, StereoBuffer& out);
/// Adds the reverb of `send` to `out`: a bank of damped combs and all-passes
/// per ear, each comb's feedback set so the tail falls 60 dB in `decay`.
/// With `parts` 2 the ears run on two threads (the result is the same).
void apply_reverb(const Reverb& reverb, const StereoBuffer& send, StereoBuffer& out, int parts = 1);

}  // namespace engine::synth

#pragma once

#include <vector>

#include "engine/audio/recipe.h"

namespace engine::synth {

/// A stereo float buffer, one vector per channel.
struct StereoBuffer {
  std::vector<float> left;
  std::vector<float> right;

  explicit StereoBuffer(std::size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
  std::size_t frames() const { return left.size(); }
  /// Adds `mono` at `offset` with a gain and pan; writes past the end are dropped.
  void add(const std::vector<float>& mono, std::size_t offset, double gain, double pan);
};

/// Adds the echo of `send` to `out`.
void apply_echo(const Echo& echo, const StereoBuffer& send, StereoBuffer& out);
/// Adds the reverb of `send` to `out`: a bank of damped combs and all-passes
/// per ear, each comb's feedback set so the tail falls 60 dB in `decay`.
void apply_reverb(const Reverb& reverb, const StereoBuffer& send, StereoBuffer& out);

}  // namespace engine::synth

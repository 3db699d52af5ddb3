#pragma once

#include <cstddef>
#include <vector>

#include "engine/audio/recipe.h"

namespace engine::synth {

/// A damped feedback comb: the body of the reverb.
class Comb {
 public:
  Comb(std::size_t length, double decay_seconds, double damp);
  float process(float in) {
    float out = buffer_[index_];
    store_ = out * (1 - damp_) + store_ * damp_;
    buffer_[index_] = in + store_ * feedback_;
    index_ = index_ + 1 == buffer_.size() ? 0 : index_ + 1;
    return out;
  }

 private:
  std::vector<float> buffer_;
  float feedback_;
  float damp_;
  float store_ = 0;
  std::size_t index_ = 0;
};

/// A Schroeder all-pass: diffuses the combs' echoes.
class AllPass {
 public:
  explicit AllPass(std::size_t length) : buffer_(length, 0.0f) {}
  float process(float in) {
    float delayed = buffer_[index_];
    buffer_[index_] = in + delayed * 0.5f;
    index_ = index_ + 1 == buffer_.size() ? 0 : index_ + 1;
    return delayed - in;
  }

 private:
  std::vector<float> buffer_;
  std::size_t index_ = 0;
};

/// One ear of the reverb: damped combs, each one's feedback set so the tail
/// falls 60 dB in `decay`, then all-passes. Fed a sample at a time, so a
/// clip can be rendered in blocks.
class ReverbEar {
 public:
  ReverbEar(const Reverb& reverb, bool right_ear);
  float process(float in) {
    float sum = 0;
    for (auto& c : combs_) {
      sum += c.process(in);
    }
    for (auto& a : all_passes_) {
      sum = a.process(sum);
    }
    return sum;
  }

 private:
  std::vector<Comb> combs_;
  std::vector<AllPass> all_passes_;
};

/// The reverb's input for one frame of its stereo send.
float reverb_input(float left, float right);

/// One delayed copy of the echo send: `shift` frames later, scaled per ear.
struct EchoTap {
  std::size_t shift = 0;
  float to_left = 0;   ///< the tap's gain times its left weight
  float to_right = 0;
};

/// The taps of `echo` that land inside a clip of `frames` frames, nearest
/// first; each frame sums them in this order. Empty when the echo is off.
/// With ping-pong each tap reads the middle of the two ears' send.
std::vector<EchoTap> echo_taps(const Echo& echo, std::size_t frames);

}  // namespace engine::synth

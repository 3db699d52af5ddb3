#pragma once

#include <cstdint>

#include "engine/audio/recipe.h"

namespace engine::synth {

/// Small seeded generator: the same recipe always renders the same bytes.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next();
  /// Uniform in [-1, 1).
  float bipolar() { return static_cast<float>(static_cast<double>(next() >> 11) * 0x1.0p-52 - 1.0); }
  /// Uniform in [0, 1).
  double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

 private:
  std::uint64_t state_;
};

/// Derives an independent stream seed from a recipe seed and a position.
std::uint64_t mix_seed(std::uint64_t a, std::uint64_t b);

/// Second-order filter (the usual cookbook low, high and band pass).
class Biquad {
 public:
  void set(FilterType type, double cutoff_hz, double q);
  float process(float x) {
    double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return static_cast<float>(y);
  }

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double z1_ = 0, z2_ = 0;
};

/// Fast sine of a phase in turns (any real value).
double sine_turns(double phase);

/// One sample of `wave` at `phase` (turns, 0..1) with band-limited edges for
/// square and saw; `step` is the phase increment per sample.
double oscillator(Wave wave, double phase, double step, double duty);

/// Envelope level at `t` seconds for a note whose gate closes at `gate`.
double envelope_level(const Envelope& env, double t, double gate);

/// Equal-power pan: gains for left and right.
struct PanGains {
  float left;
  float right;
};
PanGains pan_gains(double pan);

}  // namespace engine::synth

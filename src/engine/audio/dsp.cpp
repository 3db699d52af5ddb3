/*
 * Supplies the per-sample building blocks of synthesis: seeded random numbers, filter
 * coefficients, waveforms, envelopes and pan gains. Phases are counted in turns, so one cycle of a
 * waveform runs from 0 to 1. The waveform, envelope and pan functions keep nothing between calls,
 * while the generator and the filter carry state from one sample to the next.
 */
#include "engine/audio/dsp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/audio/pcm_clip.h"

namespace engine::synth {
namespace {

constexpr int kSineSize = 4096;

const std::array<float, kSineSize + 1>& sine_table() {
  static const auto table = [] {
    // One entry more than the cycle has steps, so that interpolating from step 4095 can still read
    // its right-hand neighbour.
    std::array<float, kSineSize + 1> t{};
    for (int i = 0; i <= kSineSize; ++i) {
      t[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(2 * std::numbers::pi * i / kSineSize));
    }
    return t;
  }();
  return table;
}

/// Correction that rounds off a unit step at phase 0 (polyBLEP).
double blep(double t, double dt) {
  // The two sides of the edge meet halfway: at phase 0 this gives -1, turning a square's +1 into
  // 0, and just before the wrap nearly +1, lifting its -1 to 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double shaped(double x) {
  double u = 1.0 - x;
  return u * u * u;
}

}  // namespace

std::uint64_t Rng::next() {
  // splitmix64
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

std::uint64_t mix_seed(std::uint64_t a, std::uint64_t b) {
  Rng r(a * 0x100000001B3ULL ^ (b + 0x632BE59BD9B4E019ULL));
  return r.next();
}

void Biquad::set(FilterType type, double cutoff_hz, double q) {
  double f = std::clamp(cutoff_hz, 10.0, 0.45 * kSampleRate);
  double w = 2 * std::numbers::pi * f / kSampleRate;
  double cw = std::cos(w);
  double alpha = std::sin(w) / (2 * q);
  double a0 = 1 + alpha;
  double b0 = 1, b1 = 0, b2 = 0;
  switch (type) {
    case FilterType::lowpass:
      b0 = (1 - cw) / 2;
      b1 = 1 - cw;
      b2 = (1 - cw) / 2;
      break;
    case FilterType::highpass:
      b0 = (1 + cw) / 2;
      b1 = -(1 + cw);
      b2 = (1 + cw) / 2;
      break;
    case FilterType::bandpass:  // peak gain 1
      b0 = alpha;
      b1 = 0;
      b2 = -alpha;
      break;
    // Returns before the division by a0, which would scale the pass-through gain of 1.
    case FilterType::none:
      b0_ = 1;
      b1_ = b2_ = a1_ = a2_ = 0;
      return;
  }
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = -2 * cw / a0;
  a2_ = (1 - alpha) / a0;
}

double sine_turns(double phase) {
  double p = phase - std::floor(phase);
  double x = p * kSineSize;
  auto i = static_cast<std::size_t>(x);
  double frac = x - static_cast<double>(i);
  const auto& t = sine_table();
  return t[i] + (t[i + 1] - t[i]) * frac;
}

double oscillator(Wave wave, double phase, double step, double duty) {
  switch (wave) {
    case Wave::sine:
      return sine_turns(phase);
    case Wave::square: {
      double v = phase < duty ? 1.0 : -1.0;
      v += blep(phase, step);
      double shifted = phase - duty;
      if (shifted < 0) {
        shifted += 1;
      }
      v -= blep(shifted, step);
      // With duty 0.25 the mean is 0.25 - 0.75 = -0.5, so the levels become 1.5 and -0.5.
      return v - (2 * duty - 1);  // a narrow pulse carries DC; take it out
    }
    case Wave::triangle:
      return 1.0 - 4.0 * std::abs(phase - 0.5);
    case Wave::saw:
      // The saw drops at the wrap where the square rises, so the correction is subtracted.
      return 2.0 * phase - 1.0 - blep(phase, step);
    case Wave::noise:
    case Wave::pluck:
      break;
  }
  return 0.0;
}

double envelope_level(const Envelope& env, double t, double gate) {
  auto held = [&env](double u) {
    if (u < env.attack) {
      return u / env.attack;
    }
    u -= env.attack;
    if (u < env.decay) {
      return env.sustain + (1 - env.sustain) * shaped(u / env.decay);
    }
    return env.sustain;
  };
  if (t < 0) {
    return 0;
  }
  if (t < gate) {
    return held(t);
  }
  // The release starts from the level reached at the gate, so a note cut short in its attack does
  // not jump: with attack 0.1 and gate 0.05 it falls from 0.5.
  double r = (t - gate) / env.release;
  return r >= 1 ? 0.0 : held(gate) * shaped(r);
}

PanGains pan_gains(double pan) {
  // Maps -1..1 onto a quarter turn; the centre gives about 0.707 for each ear, and the squares of
  // the two gains add up to 1.
  double angle = (std::clamp(pan, -1.0, 1.0) + 1) * std::numbers::pi / 4;
  return {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
}

}  // namespace engine::synth

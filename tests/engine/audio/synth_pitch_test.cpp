/*
 * The test renders one note per wave and measures the pitch that actually sounds. It takes a
 * steady stretch of the left ear, finds the lag at which the signal best matches itself, and turns
 * that lag into a frequency. The error is judged in cents, so low and high notes are held to the
 * same musical tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/synth.h"

namespace {

/// Fundamental of a steady stretch, from the autocorrelation peak near the
/// expected period (refined between samples).
double measure_hz(const std::vector<double>& x, double expected_hz) {
  double period = engine::kSampleRate / expected_hz;
  // Searching only 15 percent either side of the expected period keeps out the equally strong
  // matches at two or more periods.
  auto lo = static_cast<std::size_t>(period * 0.85);
  auto hi = static_cast<std::size_t>(period * 1.15) + 1;
  // The sum has the same number of terms at each lag, so the values compare fairly. The extra 1
  // leaves room for the lag of hi + 1 read during refinement. The input must be longer than hi + 1
  // samples, or this unsigned subtraction wraps.
  std::size_t window = x.size() - hi - 1;
  auto corr = [&](std::size_t lag) {
    double sum = 0;
    for (std::size_t i = 0; i < window; ++i) {
      sum += x[i] * x[i + lag];
    }
    return sum;
  };
  std::size_t best = lo;
  double best_value = corr(lo);
  for (std::size_t lag = lo + 1; lag <= hi; ++lag) {
    if (double c = corr(lag); c > best_value) {
      best_value = c;
      best = lag;
    }
  }
  double a = corr(best - 1), b = best_value, c = corr(best + 1);
  // The top of a parabola through the three values gives the fraction of a sample. With a = 8, b =
  // 10 and c = 9 the shift is 0.5 * -1 / -3, about 0.17 towards the larger neighbour.
  double shift = 0.5 * (a - c) / (a - 2 * b + c);
  return engine::kSampleRate / (static_cast<double>(best) + shift);
}

TEST(SynthPitch, EveryWaveSoundsAtItsWrittenNote) {
  struct Case {
    const char* wave;
    const char* note;
    double hz;
  };
  const Case cases[] = {
      {"sine", "A4", 440.0},        {"square", "C5", 523.251},   {"saw", "E3", 164.814},
      {"triangle", "G5", 783.991},  {"pluck", "C4", 261.626},    {"pluck", "C6", 1046.502},
      {"pluck", "A6", 1760.0},      {"pluck", "F#2", 92.499},
  };
  for (const auto& c : cases) {
    // Only the plucked wave gets the extra key, which is spliced into the JSON with its leading
    // comma.
    std::string extra = std::string(c.wave) == "pluck" ? R"(, "pluck_decay": 4)" : "";
    auto clip = engine::render_recipe_text(std::string(R"({"type":"effect","layers":[{"wave":")") + c.wave +
                                           R"(","freq":")" + c.note + R"(","duration":0.8)" + extra +
                                           R"(,"envelope":{"attack":0.01,"sustain":1,"release":0.05}}]})");
    // A steady stretch after the attack (and the pluck's noisy first moments).
    std::vector<double> left;
    // This is the half second from 0.25 to 0.75, which ends before the note's 0.8 seconds are up
    // and the release begins.
    for (std::size_t i = engine::kSampleRate / 4; i < engine::kSampleRate * 3 / 4; ++i) {
      left.push_back(clip.samples[i * 2]);
    }
    // A semitone is 100 cents, so the limit of 3 is about 0.17 percent, or 0.76 Hz at A4.
    double cents = 1200 * std::log2(measure_hz(left, c.hz) / c.hz);
    EXPECT_LT(std::abs(cents), 3.0) << c.wave << " " << c.note << " is off by " << cents << " cents";
  }
}

}  // namespace

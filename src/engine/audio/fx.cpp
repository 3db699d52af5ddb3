#include "engine/audio/fx.h"

#include <array>
#include <cmath>

#include "engine/audio/pcm_clip.h"

namespace engine::synth {
namespace {

// Mutually prime delays (samples at 44.1 kHz) so the echoes do not pile up
// into a metallic ring; the right ear is offset for width.
constexpr std::array<std::size_t, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 4> kAllPasses = {556, 441, 341, 225};
constexpr std::size_t kStereoSpread = 23;
// Keeps the wet level near the dry level at mix 1 for a medium room.
constexpr float kReverbInput = 0.028f;

}  // namespace

Comb::Comb(std::size_t length, double decay_seconds, double damp)
    : buffer_(length, 0.0f),
      feedback_(static_cast<float>(std::pow(10.0, -3.0 * static_cast<double>(length) / (decay_seconds * kSampleRate)))),
      damp_(static_cast<float>(damp)) {}

ReverbEar::ReverbEar(const Reverb& r, bool right_ear) {
  const std::size_t spread = right_ear ? kStereoSpread : 0;
  for (auto length : kCombs) {
    combs_.emplace_back(length + spread, r.decay, r.damp);
  }
  for (auto length : kAllPasses) {
    all_passes_.emplace_back(length + spread);
  }
}

float reverb_input(float left, float right) { return (left + right) * kReverbInput; }

std::vector<EchoTap> echo_taps(const Echo& echo, std::size_t frames) {
  std::vector<EchoTap> taps;
  if (echo.mix <= 0 || echo.repeats <= 0) {
    return taps;
  }
  auto step = static_cast<std::size_t>(std::llround(echo.delay * kSampleRate));
  double gain = echo.mix;
  for (int k = 1; k <= echo.repeats; ++k, gain *= echo.decay) {
    std::size_t shift = step * static_cast<std::size_t>(k);
    if (shift >= frames) {
      break;
    }
    // Ping-pong: odd taps on the right, even on the left, each from both ears.
    float to_left = 1, to_right = 1;
    if (echo.pingpong) {
      to_left = k % 2 == 0 ? 1.0f : 0.25f;
      to_right = k % 2 == 0 ? 0.25f : 1.0f;
    }
    auto g = static_cast<float>(gain);
    taps.push_back({shift, g * to_left, g * to_right});
  }
  return taps;
}

}  // namespace engine::synth

#include "engine/audio/fx.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/dsp.h"
#include "engine/audio/parallel.h"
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

class Comb {
 public:
  Comb(std::size_t length, double decay_seconds, double damp)
      : buffer_(length, 0.0f),
        feedback_(static_cast<float>(std::pow(10.0, -3.0 * static_cast<double>(length) / (decay_seconds * kSampleRate)))),
        damp_(static_cast<float>(damp)) {}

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

class ReverbEar {
 public:
  ReverbEar(const Reverb& r, std::size_t spread) {
    for (auto length : kCombs) {
      combs_.emplace_back(length + spread, r.decay, r.damp);
    }
    for (auto length : kAllPasses) {
      all_passes_.emplace_back(length + spread);
    }
  }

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

}  // namespace

void StereoBuffer::add(const std::vector<float>& mono, std::size_t offset, double gain, double pan, std::size_t lo,
                       std::size_t hi) {
  hi = std::min(hi, frames());
  if (offset >= hi || gain == 0 || offset + mono.size() <= lo) {
    return;
  }
  PanGains g = pan_gains(pan);
  float gl = g.left * static_cast<float>(gain);
  float gr = g.right * static_cast<float>(gain);
  const std::size_t first = lo > offset ? lo - offset : 0;
  const std::size_t n = std::min(mono.size(), hi - offset);
  for (std::size_t i = first; i < n; ++i) {
    left[offset + i] += mono[i] * gl;
    right[offset + i] += mono[i] * gr;
  }
}

void apply_echo(const Echo& echo, const StereoBuffer& send, StereoBuffer& out) {
  if (echo.mix <= 0 || echo.repeats <= 0 || send.frames() < out.frames()) {
    return;
  }
  auto step = static_cast<std::size_t>(std::llround(echo.delay * kSampleRate));
  double gain = echo.mix;
  for (int k = 1; k <= echo.repeats; ++k, gain *= echo.decay) {
    std::size_t shift = step * static_cast<std::size_t>(k);
    if (shift >= out.frames()) {
      break;
    }
    // Ping-pong: odd taps on the right, even on the left, each from both ears.
    float to_left = 1, to_right = 1;
    if (echo.pingpong) {
      to_left = k % 2 == 0 ? 1.0f : 0.25f;
      to_right = k % 2 == 0 ? 0.25f : 1.0f;
    }
    auto g = static_cast<float>(gain);
    for (std::size_t i = 0; i + shift < out.frames(); ++i) {
      float l = send.left[i];
      float r = send.right[i];
      if (echo.pingpong) {
        float mid = 0.5f * (l + r);
        l = mid;
        r = mid;
      }
      out.left[i + shift] += g * to_left * l;
      out.right[i + shift] += g * to_right * r;
    }
  }
}

void apply_reverb(const Reverb& reverb, const StereoBuffer& send, StereoBuffer& out, int parts) {
  if (reverb.mix <= 0 || reverb.decay <= 0 || send.frames() < out.frames()) {
    return;
  }
  auto wet = static_cast<float>(reverb.mix);
  // Each ear's filters run over the whole clip and write only that ear.
  auto ear = [&](bool right_ear) {
    ReverbEar filters(reverb, right_ear ? kStereoSpread : 0);
    std::vector<float>& dest = right_ear ? out.right : out.left;
    for (std::size_t i = 0; i < out.frames(); ++i) {
      float in = (send.left[i] + send.right[i]) * kReverbInput;
      dest[i] += wet * filters.process(in);
    }
  };
  if (parts >= 2) {
    run_parts(2, [&](int p) { ear(p == 1); });
  } else {
    ear(false);
    ear(true);
  }
}

}  // namespace engine::synth

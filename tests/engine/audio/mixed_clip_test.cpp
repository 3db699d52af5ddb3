/*
 * The tests feed a stereo float mix into the clip in blocks, read the peak, and then finish with a
 * gain worked out from that peak, an order the calls must keep because the gain depends on the
 * whole mix. The result is compared with a plain reference that folds, fades and rounds the same
 * floats in one go. One rounding step of difference is allowed per sample, but the peak itself
 * must match exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "engine/audio/mixed_clip.h"

namespace {

using engine::synth::MixedClip;

struct Case {
  const char* name;
  std::size_t frames, total;
  bool loop;
  std::size_t fade;
};

// A mix whose loudness swings by 80 dB from block to block: a quiet block
// must come out as finely as one rounded from the floats.
std::array<std::vector<float>, 2> swinging_mix(std::size_t total) {
  // The fixed seed gives both the clip and the reference the same noise on each run.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
  std::array<std::vector<float>, 2> mix;
  for (std::size_t ear = 0; ear < 2; ++ear) {
    mix[ear].resize(total);
    for (std::size_t i = 0; i < total; ++i) {
      // The level index runs from 0 to 4 and changes every 700 frames, giving factors of 1, 0.1,
      // 0.01, 0.001 and 0.0001. Adding the ear shifts the pattern by one step, so the two ears are
      // never equally loud.
      const float level = std::pow(10.0f, -4.0f * static_cast<float>((i / 700 + ear) % 5) / 4.0f);
      mix[ear][i] = level * noise(rng);
    }
  }
  return mix;
}

// The clip rounded straight from the floats: the loop's tail added onto its
// start, a one-shot's end faded, the loudest sample at `target`.
std::vector<long> rounded_from_floats(std::array<std::vector<float>, 2> mix, const Case& c, double target,
                                      float* peak_out) {
  std::array<std::vector<float>, 2> clip;
  for (std::size_t ear = 0; ear < 2; ++ear) {
    // Only the clip's own frames are copied here; what lies beyond them matters only to a loop.
    clip[ear].assign(mix[ear].begin(), mix[ear].begin() + static_cast<long>(c.frames));
    if (c.loop) {
      // The modulo lets a tail wrap more than once. With 3,000 frames and a total of 10,000, mix
      // frame 9,500 is added to clip frame 500 on the third pass.
      for (std::size_t i = c.frames; i < c.total; ++i) clip[ear][i % c.frames] += mix[ear][i];
    } else {
      for (std::size_t i = 0; i < c.fade; ++i) {
        // The count runs backwards from the end: the last frame is multiplied by 0, and with a
        // fade of 220 the frame 219 places earlier by 219/220.
        clip[ear][c.frames - 1 - i] *= static_cast<float>(i) / static_cast<float>(c.fade);
      }
    }
  }
  // One peak covers both ears, so scaling keeps the balance between them. It is taken after the
  // fold and the fade, since either can change which sample is loudest.
  float peak = 0;
  for (const auto& ear : clip) {
    for (float x : ear) peak = std::max(peak, std::abs(x));
  }
  *peak_out = peak;
  std::vector<long> out;
  for (std::size_t i = 0; i < c.frames; ++i) {
    // The ears are interleaved, left then right in each frame. The division needs a peak above
    // zero, so silence is tested separately.
    for (const auto& ear : clip) out.push_back(std::lround(ear[i] * (target / peak) * 32767.0));
  }
  return out;
}

TEST(MixedClip, EndsWithinOneStepOfRoundingTheFloatMixAtItsExactPeak) {
  const Case cases[] = {
      {"one-shot with a fade", 10'000, 10'000, false, 220},
      {"loop with a short tail", 9'000, 12'345, true, 0},
      {"loop with a tail longer than itself", 3'000, 10'000, true, 0},
      {"loop without a tail", 5'000, 5'000, true, 0},
  };
  constexpr double kTarget = 0.7;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto mix = swinging_mix(c.total);
    float peak = 0;
    const std::vector<long> expected = rounded_from_floats(mix, c, kTarget, &peak);
    for (int parts : {1, 3}) {
      MixedClip mixed(c.frames, c.total, c.loop, c.fade);
      // Blocks the size of none of the clip's boundaries.
      for (std::size_t from = 0; from < c.total; from += 1'024) {
        // The last block is shorter: a total of 10,000 leaves 784 frames after nine full blocks.
        const std::size_t n = std::min<std::size_t>(1'024, c.total - from);
        for (int ear = 0; ear < 2; ++ear) mixed.add(ear, from, mix[static_cast<std::size_t>(ear)].data() + from, n);
      }
      ASSERT_EQ(mixed.peak(), peak);
      const engine::PcmClip clip = mixed.finish(kTarget / peak, parts);
      EXPECT_EQ(clip.loop, c.loop);
      ASSERT_EQ(clip.samples.size(), expected.size());
      long worst = 0;
      for (std::size_t i = 0; i < expected.size(); ++i) worst = std::max(worst, std::abs(clip.samples[i] - expected[i]));
      EXPECT_LE(worst, 1) << parts << " parts";
      const auto loudest = std::max_element(clip.samples.begin(), clip.samples.end(),
                                            [](int a, int b) { return std::abs(a) < std::abs(b); });
      // The peak sample gets no tolerance: 0.7 * 32767 is 22936.9, so it must come out as 22937.
      EXPECT_EQ(std::abs(*loudest), std::lround(kTarget * 32767.0));
    }
  }
}

TEST(MixedClip, SilenceStaysSilent) {
  MixedClip mixed(4'000, 6'000, true, 0);
  const std::vector<float> zeros(6'000, 0.0f);
  for (int ear = 0; ear < 2; ++ear) mixed.add(ear, 0, zeros.data(), zeros.size());
  EXPECT_EQ(mixed.peak(), 0.0f);
  // The gain is given as 0 because a target divided by a silent mix's peak would divide by zero.
  const engine::PcmClip clip = mixed.finish(0.0, 2);
  EXPECT_EQ(clip.frames(), 4'000u);
  EXPECT_TRUE(std::all_of(clip.samples.begin(), clip.samples.end(), [](auto s) { return s == 0; }));
}

}  // namespace

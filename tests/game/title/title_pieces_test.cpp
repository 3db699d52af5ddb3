/*
 * Checks the title screens' pure helpers without loading a scene: the resolution for a width, text
 * cut by UTF-16 length, and the value tables behind the ending's fades and pulse.
 */
#include <gtest/gtest.h>

#include "game/title/ending_effects.h"
#include "game/title/landscape_resolution.h"
#include "game/title/typed_text.h"

namespace {

TEST(LandscapeResolution, SixteenByNineRoundedDown) {
  struct Case {
    int width;
    game::Resolution expected;
  };
  // 1000 * 9 / 16 is 562.5 and 2340 * 9 / 16 is 1316.25; both lose their fraction.
  for (const Case& c : {Case{1920, {1920, 1080}}, Case{1000, {1000, 562}}, Case{1280, {1280, 720}}, Case{2340, {2340, 1316}}}) {
    EXPECT_EQ(game::landscape_resolution(c.width), c.expected) << c.width;
  }
}

TEST(TypedText, CountsUtf16UnitsAndNeverSplitsACharacter) {
  EXPECT_EQ(game::utf16_length(game::days_passed_line(30)), 15u);
  EXPECT_EQ(game::utf16_length(game::days_passed_line(5)), 14u);
  // Each Hangul syllable is one unit though three bytes in UTF-8, so five units are three
  // syllables, the space and the 3.
  EXPECT_EQ(game::utf16_prefix("그렇게 30일", 5), "그렇게 3");
  // A character outside the basic plane takes two units and appears whole or not at all.
  const std::string wave = "a\xF0\x9F\x8C\x8A" "b";
  EXPECT_EQ(game::utf16_length(wave), 4u);
  EXPECT_EQ(game::utf16_prefix(wave, 2), "a");
  EXPECT_EQ(game::utf16_prefix(wave, 3), "a\xF0\x9F\x8C\x8A");
  EXPECT_EQ(game::utf16_prefix(wave, 99), wave);
}

// Ten steps of 0.1 that include the starting value stop one step short of the far end.
TEST(EndingEffects, FadesSetTenValuesEndingAtAboutPointOneAndPointNine) {
  const auto out = game::kEndingFadeOut.steps();
  ASSERT_EQ(out.size(), 10u);
  EXPECT_EQ(out.front(), 1.0f);
  EXPECT_NEAR(out.back(), 0.1f, 1e-5f);
  const auto in = game::kEndingFadeIn.steps();
  ASSERT_EQ(in.size(), 10u);
  EXPECT_EQ(in.front(), 0.0f);
  EXPECT_NEAR(in.back(), 0.9f, 1e-5f);
}

// Each leg is 20 values of 0.01: index 19 is 0.8 + 0.19, index 39 is 1.0 - 0.19.
TEST(EndingEffects, PulseRisesFallsRisesFallsRises) {
  const auto& s = game::pulse_scales();
  ASSERT_EQ(s.size(), 100u);
  struct Step {
    int index;
    float scale;
  };
  for (const Step& c : {Step{0, 0.8f}, Step{19, 0.99f}, Step{20, 1.0f}, Step{39, 0.81f}, Step{40, 0.8f}, Step{60, 1.0f},
                        Step{80, 0.8f}, Step{99, 0.99f}}) {
    EXPECT_NEAR(s[static_cast<std::size_t>(c.index)], c.scale, 1e-6f) << c.index;
  }
}

}  // namespace

/*
 * Plays both ending scenes frame by frame at 1/60 s and checks when each part comes: the day line
 * being typed, the pictures fading in and out, the pulsing plate and at last the restart control.
 * The expected moments are sums of the durations below, counted from just after the scene's first
 * frame. Most tests run once for each ending through a parameter holding the scene, its plate and
 * its total length; the sounds and the twinkles belong to one ending each and have their own
 * tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/state/Zuraviz.h"
#include "title_test_support.h"

namespace {

using testing_support::HeadlessGame;

// Frames at 1/60 s, from the scene's first frame.
constexpr int kWait = 60;            // 1 s
constexpr int kTypeStep = 6;         // 0.1 s a UTF-16 unit
constexpr int kFade = 60;            // ten values, 0.1 s each
constexpr int kPulse = 100 * 3;      // a hundred scales, 0.05 s each
// The line for day 30 has 15 UTF-16 units, spaces and dots included, so 90 frames. This and the
// totals built on it hold for any two-digit day; a one-digit day is a unit shorter.
constexpr int kDay30Typing = 15 * kTypeStep;
// 1 s, the typing, 1 s, text out, cut in, the 3 s hold, cut out, the pulse.
constexpr int kBadToRestart = kWait + kDay30Typing + kWait + kFade + kFade + 3 * kWait + kFade + kPulse;
// The same up to the first cut in, then 4 s, cut out, second cut in, 3 s, out, pulse.
// On day 30: 1 s + 1.5 s + 1 s + 1 s + 1 s + 3 s + 1 s + 5 s = 14.5 s.
static_assert(kBadToRestart == 870);
// 1230 frames, or 20.5 s. That is 360 more than the bad ending: one second more on the first cut,
// then a second cut with its fade in, 3 s hold and fade out.
constexpr int kHappyToRestart = kWait + kDay30Typing + kWait + kFade + kFade + 4 * kWait + kFade + kFade + 3 * kWait + kFade + kPulse;

struct Ending {
  const char* scene;
  const char* plate;
  int to_restart;
};
// GoogleTest finds this by argument lookup and prints the scene name for a parameter instead of
// its raw bytes.
void PrintTo(const Ending& e, std::ostream* os) { *os << e.scene; }
const Ending kBad{"ending_bad", "gameover", kBadToRestart};
const Ending kHappy{"ending_happy", "gameclear", kHappyToRestart};

class Endings : public ::testing::TestWithParam<Ending> {
 protected:
  // The day must be set before the load, as the scene builds its line from it. The single frame
  // afterwards is the zero point for the frame counts in the tests.
  void play(int day) {
    game::Zuraviz::day = day;
    game.load(GetParam().scene);
    game.frames(1);
  }
  float opacity(const std::string& name) { return game.component<engine::Image>(name).color.a; }
  HeadlessGame game;
};

TEST_P(Endings, TypesTheDayLineUnitByUnit) {
  struct Case {
    int day;
    const char* line;
  };
  for (const Case& c : {Case{30, "그렇게 30일이 지났다..."}, Case{12, "그렇게 12일이 지났다..."}, Case{7, "그렇게 7일이 지났다..."}}) {
    SCOPED_TRACE(c.day);
    play(c.day);
    auto& text = game.component<engine::Text>("text");
    std::vector<std::string> typed;
    // 180 frames outlast the longest typing, which ends at 60 + 90 = 150, but stop before the text
    // starts to fade at 204 for day 7 or 210 for the others. Each distinct text is kept once, so
    // the size of the list counts the typing steps.
    for (int f = 0; f < kWait + 20 * kTypeStep; ++f) {
      if (!text.text.empty() && (typed.empty() || typed.back() != text.text)) typed.push_back(text.text);
      game.frames(1);
    }
    ASSERT_FALSE(typed.empty());
    EXPECT_EQ(typed.back(), c.line);
    EXPECT_EQ(typed.size(), std::string(c.line) == "그렇게 7일이 지났다..." ? 14u : 15u);
    EXPECT_EQ(typed.front(), "그");
  }
}

TEST_P(Endings, RestartControlAppearsAtTheEndOfThePulseAndNotBefore) {
  play(30);
  EXPECT_FALSE(game.shown("interactive"));
  EXPECT_FALSE(game.shown("touch"));
  game.frames(GetParam().to_restart - 1);
  EXPECT_FALSE(game.shown("interactive"));
  game.frames(1);
  EXPECT_TRUE(game.shown("interactive"));
  EXPECT_TRUE(game.shown("touch"));
  const auto& scale = game.object(GetParam().plate).transform().local_scale;
  EXPECT_NEAR(scale.x, 0.99f, 1e-6f);
  EXPECT_EQ(scale.x, scale.y);
  EXPECT_EQ(scale.x, scale.z);
}

TEST_P(Endings, FirstCutHoldsAtPointNineAfterFadingIn) {
  play(30);
  // 270 frames in, the text has just gone and the cut is active but fully transparent. Its ten
  // fade values run from 0.0 to 0.9, which is why the hold sits at 0.9 and not at 1.
  game.frames(kWait + kDay30Typing + kWait + kFade);
  EXPECT_FALSE(game.shown("text"));
  EXPECT_TRUE(game.shown("cut1"));
  EXPECT_EQ(opacity("cut1"), 0.0f);
  game.frames(kFade);
  const int hold = std::string(GetParam().scene) == "ending_bad" ? 3 * kWait : 4 * kWait;
  for (int f = 0; f < hold; ++f) {
    ASSERT_NEAR(opacity("cut1"), 0.9f, 1e-5f) << f;
    game.frames(1);
  }
  EXPECT_EQ(opacity("cut1"), 1.0f) << "the fade-out starts from full";
}

TEST_P(Endings, RestartClearsEveryKeyAndOpensTheTitle) {
  play(30);
  // Written once the scene is running; the restart must remove settings such as the volume as well
  // as the progress.
  game.store().set_int("Zuraviz_day", 30);
  game.store().set_string("tutorial_quest", "[]");
  game.store().set_string("daily_quest", "[]");
  game.store().set_float("Bgm_volume", 0.3f);
  game.store().set_int("isNew", 0);
  game.frames(GetParam().to_restart);
  game.tap("interactive");
  EXPECT_EQ(game.scene(), "start");
  EXPECT_TRUE(game.store().entries().empty());
}

INSTANTIATE_TEST_SUITE_P(BadAndHappy, Endings, ::testing::Values(kBad, kHappy),
                         [](const ::testing::TestParamInfo<Ending>& p) { return std::string(p.param.scene); });

TEST(BadEnding, PlaysTheCutSoundsAsTheCutsAppear) {
  HeadlessGame game;
  game::Zuraviz::day = 30;
  game.load("ending_bad");
  game.frames(1);
  const auto played = [&](const std::string& clip) {
    const auto& log = game.audio().play_log();
    return std::count(log.begin(), log.end(), clip);
  };
  // 329 frames: the first cut has been visible since 270, but its sound waits for the end of the
  // fade-in at 330. The second sound comes 240 frames later, in the frame that swaps the cuts.
  game.frames(kWait + kDay30Typing + kWait + kFade + kFade - 1);
  EXPECT_EQ(played("ending_bad_cut1"), 0);
  game.frames(1);
  EXPECT_EQ(played("ending_bad_cut1"), 1);
  game.frames(3 * kWait + kFade - 1);
  EXPECT_FALSE(game.shown("cut2"));
  EXPECT_EQ(played("ending_bad_cut2"), 0);
  game.frames(1);
  EXPECT_TRUE(game.shown("cut2"));
  EXPECT_FALSE(game.shown("cut1"));
  EXPECT_EQ(played("ending_bad_cut2"), 1);
}

TEST(HappyEnding, TwinklesTakeTurnsOverTheLastPicture) {
  HeadlessGame game;
  // Day 12 types 15 units like day 30, so kHappyToRestart applies.
  game::Zuraviz::day = 12;
  game.load("ending_happy");
  // Stops where the pulse begins. Six half-second turns take 180 frames and so fit within its 300.
  game.frames(1 + kHappyToRestart - kPulse);
  ASSERT_TRUE(game.shown("cut3"));
  for (int half = 0; half < 6; ++half) {
    const bool first = half % 2 == 0;
    for (int f = 0; f < 30; ++f) {
      ASSERT_EQ(game.shown("twinkle1"), first) << half << " " << f;
      ASSERT_EQ(game.shown("twinkle2"), !first) << half << " " << f;
      game.frames(1);
    }
  }
}

}  // namespace

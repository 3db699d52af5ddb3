/*
 * Runs the title scene from its first frame: the picture building up piece by piece, the idle
 * animations that follow, and what pressing start or releasing Escape does. A saved game goes on
 * to the farm with its keys kept, while a new one empties the store and opens the story. Times are
 * counted in frames after the first one, which is why tests run one extra frame before using the
 * timetable. The last test swaps in a recording screen to see which resolution the title asks for.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/audio/sound_source.h"
#include "game/title/screen_platform.h"
#include "game/title/story.h"
#include "title_test_support.h"

namespace {

using testing_support::HeadlessGame;

// Frames after the scene's first frame (at 1/60 s) at which each piece first shows.
const std::vector<std::pair<std::string, int>> kTimetable = {
    {"cloud1", 12},  {"cloud2", 42},  {"cloud3", 72},        {"cloud4", 102},        {"rock", 162},
    {"diver", 210},  {"title", 258},  {"gull_a1", 306},      {"gull_b1", 306},       {"start_button", 354},
    {"press_to_start", 354}};

class StartScene : public ::testing::Test {
 protected:
  // Loads without running a frame, so a test can still change the store or look at the very first
  // frame.
  void SetUp() override { game.load("start"); }
  // The scene's first frame, where it starts, then the whole build-up.
  void run_build_up() { game.frames(1 + 354); }
  HeadlessGame game;
};

TEST_F(StartScene, BuildsThePictureOnItsTimetable) {
  game.frames(1);
  std::map<std::string, int> first_shown;
  // Sampling comes before stepping, so index 0 is the state after the first frame. The loop goes
  // on past 354 so that a late piece is reported with its real frame, not as missing.
  for (int frame = 0; frame <= 420; ++frame) {
    for (const auto& [name, at] : kTimetable) {
      if (!first_shown.count(name) && game.shown(name)) first_shown[name] = frame;
    }
    game.frames(1);
  }
  for (const auto& [name, at] : kTimetable) {
    // Must come before the lookup below, since operator[] would quietly insert 0 for a piece that
    // never showed.
    ASSERT_TRUE(first_shown.count(name)) << name << " never shown";
    EXPECT_EQ(first_shown[name], at) << name;
  }
}

TEST_F(StartScene, StartButtonAppearsAtFivePointNineSecondsAndNotBefore) {
  game.store().set_int("Zuraviz_money", 5000);
  game.frames(1 + 100);
  game.tap("start_button");  // where it will be; nothing is there to press yet
  EXPECT_EQ(game.scene(), "start");
  // A tap that came through early would start a new game and wipe this value, as there is no isNew
  // key.
  EXPECT_EQ(game.store().get_int("Zuraviz_money", 0), 5000);
  // The tap is counted as two frames, so 100 + 2 + 251 = 353, the last frame without the button.
  // One more gives 354, or 5.9 s.
  game.frames(353 - 102);
  EXPECT_FALSE(game.shown("start_button"));
  game.frames(1);
  EXPECT_TRUE(game.shown("start_button"));
}

TEST_F(StartScene, GullsFlapOneFrameAtATime) {
  run_build_up();
  for (int f = 0; f < 300; ++f) {
    // Each shown() adds 0 or 1, so the sum is the number of wing pictures visible at once: never
    // none and never two.
    const int a = game.shown("gull_a1") + game.shown("gull_a2") + game.shown("gull_a3");
    const int b = game.shown("gull_b1") + game.shown("gull_b2");
    ASSERT_EQ(a, 1) << f;
    ASSERT_EQ(b, 1) << f;
    game.frames(1);
  }
}

TEST_F(StartScene, InvitationBlinksThenStaysForFiveSeconds) {
  run_build_up();
  // Shown 0.1 s, then hidden 0.1, shown 0.1, hidden 0.1, shown 5.1 s, again and again.
  std::vector<std::pair<bool, int>> runs;
  // Consecutive equal samples are merged into runs of {shown, frames}. The six expected runs take
  // 336 frames, so the 666 sampled here also see the sixth one end and its length is complete.
  for (int f = 0; f < 2 * 330 + 6; ++f) {
    const bool s = game.shown("press_to_start");
    if (runs.empty() || runs.back().first != s) runs.push_back({s, 0});
    ++runs.back().second;
    game.frames(1);
  }
  ASSERT_GE(runs.size(), 6u);
  const std::vector<std::pair<bool, int>> expected = {{true, 6}, {false, 6}, {true, 6}, {false, 6}, {true, 306}, {false, 6}};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(runs[i], expected[i]) << i;
}

TEST_F(StartScene, SavedGameContinuesOnTheFarmAndKeepsEveryKey) {
  // Only the value 0 is tested as a saved game; a missing key, 1 and 2 lead to the story in the
  // next test.
  game.store().set_int("isNew", 0);
  game.store().set_int("Zuraviz_money", 123456);
  game.store().set_float("Bgm_volume", 0.25f);
  run_build_up();
  const auto p = engine::SceneDrawer::frame_position_of(game.object("start_button"));
  game.engine().input().push_pointer(engine::Input::PointerEvent::Kind::down, p);
  game.frames(1);
  game.engine().input().push_pointer(engine::Input::PointerEvent::Kind::up, p);
  EXPECT_EQ(title_test::scene_after_frame(game), "farm");
  EXPECT_EQ(game.store().get_int("Zuraviz_money", 0), 123456);
  EXPECT_EQ(game.store().get_float("Bgm_volume", 1), 0.25f);
}

TEST_F(StartScene, NewGameClearsTheStoreBeforeTheStoryStarts) {
  struct Case {
    const char* what;
    bool store_is_new;
    int is_new;
  };
  for (const Case& c : {Case{"no isNew", false, 0}, Case{"isNew 1", true, 1}, Case{"isNew 2", true, 2}}) {
    SCOPED_TRACE(c.what);
    // The case before ended in the story, so each one goes back to the title and starts from an
    // empty store. For "no isNew" the key is then really absent, and its is_new value is not used.
    game.load("start");
    game.store().delete_all();
    if (c.store_is_new) game.store().set_int("isNew", c.is_new);
    game.store().set_int("Zuraviz_money", 5000);
    game.store().set_string("tutorial_quest", "[]");
    game.store().set_float("Bgm_volume", 0.25f);
    game.store().set_float("Effect_volume", 0.5f);
    run_build_up();
    game.tap("start_button");
    ASSERT_EQ(game.scene(), "story");
    EXPECT_TRUE(game.store().entries().empty());
    // The story set its music from the store as it was built: the default is back.
    EXPECT_EQ(game.component<engine::SoundSource>("story").volume, 1.0f);
  }
}

TEST_F(StartScene, EscapeReleasedQuits) {
  // Far from the end of the build-up at 354: quitting does not wait for the start button.
  game.frames(10);
  game.engine().input().push_key(engine::Key::escape, true);
  game.frames(1);
  EXPECT_FALSE(game.engine().quit_requested()) << "pressing is not enough; the release quits";
  game.engine().input().push_key(engine::Key::escape, false);
  game.frames(1);
  EXPECT_TRUE(game.engine().quit_requested());
}

// Takes the place of the real screen: reports a fixed width and keeps the last resolution set,
// with a count of the calls.
class RecordingScreen : public game::screen_platform {
 public:
  int screen_width() const override { return 1000; }
  void set_resolution(game::Resolution r, bool full) override {
    set = r;
    full_screen = full;
    ++calls;
  }
  game::Resolution set;
  bool full_screen = false;
  int calls = 0;
};

TEST(StartScreenFormat, TheTitleFixesALandscapeResolutionThroughThePlatform) {
  RecordingScreen screen;
  // Installed before the game exists, so the title's request reaches it. The inner block destroys
  // the game first, and only then is the pointer to this local object taken out again.
  game::install_screen_platform(&screen);
  {
    HeadlessGame game;
    game.load("start");
    game.frames(2);
  }
  game::install_screen_platform(nullptr);
  EXPECT_EQ(screen.calls, 1);
  // 1000 × 9 / 16 is 562.5, and the fraction is dropped.
  EXPECT_EQ(screen.set, (game::Resolution{1000, 562}));
  EXPECT_TRUE(screen.full_screen);
}

}  // namespace

/*
 * Runs the story scene headlessly and pins its timing and input: the wait before the pan, its
 * steps and end, the finger's effect on its speed, and the two ways on to the farm. The fixture
 * has already run one frame when a test begins, so the first 59 frames of a test complete the
 * opening second of 60.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/sound_source.h"
#include "engine/render/scene_drawer.h"
#include "game/title/story.h"
#include "title_test_support.h"

namespace {

using testing_support::HeadlessGame;

class StoryScene : public ::testing::Test {
 protected:
  void SetUp() override {
    game.load("story");
    game.frames(1);  // the scene starts
  }
  float camera_x() { return game.object("Main Camera").transform().local_position.x; }
  HeadlessGame game;
};

TEST_F(StoryScene, PansInOneThousandTwoHundredEightyFourStepsOneAFrame) {
  game.frames(59);
  EXPECT_EQ(camera_x(), -19.0f) << "the pan waits a second";
  int steps = 0;
  float x = camera_x();
  // 1,284 steps of 0.03 carry the camera from -19 to 19.52; after 1,283 it is at 19.49, still
  // short of 19.5. The bound of 2000 keeps an endless pan from hanging the test.
  while (steps < 2000) {
    game.frames(1);
    if (camera_x() == x) break;
    EXPECT_NEAR(camera_x() - x, 0.03f, 1e-4f);
    x = camera_x();
    ++steps;
  }
  EXPECT_EQ(steps, 1284);
  EXPECT_GE(x, 19.5f);
  EXPECT_NEAR(x, 19.52f, 1e-3f);
}

TEST_F(StoryScene, FingerOnTheStorySpeedsThePanHoverDoesNot) {
  auto& input = game.engine().input();
  game.frames(2);
  EXPECT_EQ(game::story::speed, game::story::kIdleSpeed);
  input.push_pointer(engine::Input::PointerEvent::Kind::move, {0, 0});
  game.frames(2);
  EXPECT_EQ(game::story::speed, game::story::kIdleSpeed) << "a mouse over the story is no finger";
  input.push_pointer(engine::Input::PointerEvent::Kind::down, {0, 0});
  game.frames(1);
  EXPECT_TRUE(game.component<game::story>("story").isPointer);
  EXPECT_EQ(game::story::speed, game::story::kFingerSpeed);
  input.push_pointer(engine::Input::PointerEvent::Kind::up, {0, 0});
  game.frames(1);
  EXPECT_EQ(game::story::speed, game::story::kIdleSpeed);
}

TEST_F(StoryScene, SkipOpensTheFarmAtOnceWithoutFadingTheMusic) {
  // Frame 10 falls in the opening wait, frame 700 in the middle of the pan.
  for (int at : {10, 700}) {
    SCOPED_TRACE(at);
    game.load("story");
    game.frames(at);
    const auto p = engine::SceneDrawer::frame_position_of(game.object("skip_button"));
    game.engine().input().push_pointer(engine::Input::PointerEvent::Kind::down, p);
    game.frames(1);
    EXPECT_EQ(game.component<engine::SoundSource>("story").volume, 1.0f);
    // The volume is read while the button is still held; the one frame after the release must
    // already reach the farm.
    game.engine().input().push_pointer(engine::Input::PointerEvent::Kind::up, p);
    EXPECT_EQ(title_test::scene_after_frame(game), "farm");
  }
}

TEST_F(StoryScene, MusicFadesThenLoadingIsTypedThenTheFarmOpens) {
  // One second's wait, then the pan ends at the 1,284th frame of it.
  game.frames(59 + 1284);
  EXPECT_FALSE(game.shown("last"));
  auto& bgm = game.component<engine::SoundSource>("story");
  EXPECT_EQ(bgm.volume, 1.0f);
  std::vector<float> volumes;
  // The volume drops by 0.1 every three frames, so ten readings run from 0.9 to 0.
  for (int i = 0; i < 10; ++i) {
    game.frames(3);
    volumes.push_back(bgm.volume);
  }
  EXPECT_NEAR(volumes.front(), 0.9f, 1e-5f);
  EXPECT_NEAR(volumes.back(), 0.0f, 1e-5f);
  game.frames(60);
  EXPECT_TRUE(game.shown("storys"));
  game.frames(1);
  EXPECT_FALSE(game.shown("storys"));
  ASSERT_TRUE(game.shown("last"));
  const std::string word = "Loading...";
  auto& loading = game.component<engine::Text>("loading");
  for (std::size_t n = 1; n <= word.size(); ++n) {
    EXPECT_EQ(loading.text, word.substr(0, n));
    // No frames follow the last letter, so the wait below counts from the frame that completed the
    // word: 71 frames stay in the story and the 72nd opens the farm.
    if (n < word.size()) game.frames(12);
  }
  // Complete for the last 0.2 s of typing and one second more.
  game.frames(12 + 60 - 1);
  EXPECT_EQ(game.scene(), "story");
  EXPECT_EQ(title_test::scene_after_frame(game), "farm");
}

}  // namespace

/*
 * Plays catches from contact to result: a creature is placed and touched, the catch button is
 * pressed to start the gauge, and the release is judged by where the ball is. The press needs a
 * touched creature as its target, so that order matters in each gauge test. The net tests skip the
 * gauge and let a growing net touch creatures instead. Results are read from the catch counts, the
 * labels and `catchable`, which is false while a catch or a net is being played out.
 */
#include "engine/anim/animator.h"
#include "sea_fixture.h"

namespace sea_tests {
namespace {

using Kind = Zuraviz::sea_item_index;
constexpr int kShell = static_cast<int>(Kind::shell);
constexpr int kCrab = static_cast<int>(Kind::crab);
constexpr int kOctopus = static_cast<int>(Kind::octopus);
constexpr int kAbalone = static_cast<int>(Kind::abalone);

/// A creature of each difficulty, all kinds that stay put.
constexpr int kByDifficulty[] = {0, kShell, kCrab, kAbalone};

// `ball_x` is in the gauge's local units, the same ones the ball's `local_position.x` uses.
struct WindowCase {
  int difficulty;
  float ball_x;
  bool caught;
};

class CatchWindow : public SeaTest, public ::testing::WithParamInterface<WindowCase> {};

// The windows are open at both ends.
TEST_P(CatchWindow, JudgesTheBallAgainstTheDifficultysWindow) {
  const WindowCase c = GetParam();
  enter_and_begin({.level = 3});
  // `kByDifficulty` ends at index 3, so difficulty 4 must take the turtle here and not reach the
  // lookup.
  const int kind = c.difficulty == 4 ? static_cast<int>(Kind::turtle) : kByDifficulty[c.difficulty];
  engine::GameObject& creature = place(3, c.difficulty == 4 ? 1 : 0, 3, kind);
  touch(creature);
  press_catch();
  EXPECT_TRUE(hg->shown("gagebar_bg"));
  release_catch_at(c.ball_x);
  EXPECT_FALSE(hg->shown("gagebar_bg"));
  EXPECT_EQ(caught(kind), c.caught ? 1 : 0);
  EXPECT_EQ(dive().item_num[static_cast<std::size_t>(kind)], c.caught ? 1 : 0);
  EXPECT_FALSE(catcher().catchable);
  EXPECT_EQ(hg->shown("catch_string"), c.caught);
  EXPECT_EQ(hg->shown("fail_string"), !c.caught);
  // The creature disappears after a miss as well as after a catch, and the button comes back only
  // once the result has been shown.
  hg->seconds(1.1);
  EXPECT_TRUE(catcher().catchable);
  EXPECT_FALSE(creature.active_in_hierarchy());
}

INSTANTIATE_TEST_SUITE_P(
    Catching, CatchWindow,
    ::testing::Values(WindowCase{1, -0.54f, false}, WindowCase{1, 1.34f, false}, WindowCase{1, -0.53f, true},
                      WindowCase{1, 0.4f, true}, WindowCase{2, 0.4f, true}, WindowCase{3, 0.4f, true},
                      WindowCase{4, 0.4f, true}, WindowCase{2, -0.3f, false}, WindowCase{4, 0.05f, false},
                      WindowCase{4, 0.74f, true}),
    [](const auto& p) { return "case" + std::to_string(p.index) + (p.param.caught ? "_caught" : "_missed"); });

TEST_F(SeaTest, TheGaugeZoneNarrowsWithTheDifficulty) {
  enter_and_begin({.level = 3});
  touch(place(3, 0, 3, kAbalone));
  press_catch();
  EXPECT_FLOAT_EQ(hg->object("gagebar_in").transform().local_scale.x, 1.8f);
  // The ball starts at rest in the middle and runs left, 7.5 world units a frame.
  hg->frames(2);
  // Two frames are 15 world units and -0.225 local units, so the ball moves 0.1125 local units a
  // frame.
  EXPECT_NEAR(hg->object("gagebar_ball").transform().local_position.x, -0.225, 1e-4);
}

// At 0.1125 a frame, a sweep across at most 2.6 units takes about 23 frames, so 120 frames meet
// both ends more than once. The outer limits catch a ball that runs on, the inner ones a ball that
// turns too early.
TEST_F(SeaTest, TheBallTurnsAtTheGaugesEnds) {
  enter_and_begin();
  touch(first_shown(1, 0));
  press_catch();
  float lowest = 0, highest = 0;
  for (int i = 0; i < 120; ++i) {
    hg->frames(1);
    const float x = hg->object("gagebar_ball").transform().local_position.x;
    lowest = std::min(lowest, x);
    highest = std::max(highest, x);
  }
  EXPECT_GT(lowest, -0.9f);
  EXPECT_LT(lowest, -0.6f);
  EXPECT_GT(highest, 1.4f);
  EXPECT_LT(highest, 1.7f);
}

// The item has to be active before the release. Both the player's count and the dive's own count
// must rise by 2, and the double label replaces the plain one.
TEST_F(SeaTest, TheDoubleItemCountsACatchTwice) {
  enter_and_begin({.items = {0, 0, 1, 0}});
  dive().item_double();
  touch(place(1, 0, 0, kShell));
  press_catch();
  release_catch_at(0.4f);
  EXPECT_EQ(caught(kShell), 2);
  EXPECT_EQ(dive().item_num[kShell], 2);
  EXPECT_TRUE(hg->shown("catch_double_string"));
  EXPECT_FALSE(hg->shown("catch_string"));
}

TEST_F(SeaTest, AFailedOctopusInksTheScreenOtherFailuresDoNot) {
  enter_and_begin({.level = 2});
  touch(place(1, 0, 0, kShell));
  press_catch();
  release_catch_at(1.5f);
  EXPECT_FALSE(hg->shown("ink1"));
  EXPECT_FLOAT_EQ(hg->component<engine::Rigidbody2D>("zuraviz").linear_drag, game::sea_catch::kFailDrag);
  // The wait lets the extra drag wear off, so the octopus attempt starts from a normal state.
  hg->seconds(3);
  EXPECT_FLOAT_EQ(hg->component<engine::Rigidbody2D>("zuraviz").linear_drag, game::sea_catch::kNormalDrag);

  engine::GameObject& octopus = place(2, 1, 0, kOctopus);
  touch(octopus);
  press_catch();
  release_catch_at(1.5f);
  hg->frames(3);
  EXPECT_TRUE(hg->shown("ink1"));
  EXPECT_FLOAT_EQ(hg->object("ink1").transform().local_scale.x, 50);
  // Once the ink is gone its scale must be back at 50, ready for another failure.
  hg->seconds(4.3);
  EXPECT_FALSE(hg->shown("ink3"));
  EXPECT_FLOAT_EQ(hg->object("ink3").transform().local_scale.x, 50);
  EXPECT_EQ(caught(kOctopus), 0);
}

// Moving away clears the static target and hides the gauge within three frames. The later release
// at 0.4 would be a catch if it were still judged, so a count of 0 shows that it was ignored, and
// `catchable` stays true because no result was played.
TEST_F(SeaTest, ReleasingAfterLeavingTheCreatureDoesNothing) {
  enter_and_begin();
  engine::GameObject& shell = place(1, 0, 0, kShell);
  touch(shell);
  press_catch();
  put_diver({0, -300});
  hg->frames(3);
  EXPECT_EQ(game::sea_catch::target, nullptr);
  EXPECT_FALSE(hg->shown("gagebar_bg"));
  release_catch_at(0.4f);
  EXPECT_EQ(caught(kShell), 0);
  EXPECT_TRUE(catcher().catchable);
  EXPECT_FALSE(on<game::sea_spots>(shell).targeted);
}

TEST_F(SeaTest, ACreatureBeingCaughtStopsSwimming) {
  enter_and_begin();
  engine::GameObject& shrimp = place(1, 1, 0, static_cast<int>(Kind::shrimp));
  touch(shrimp);
  press_catch();
  // The position is read after the press, so the exact comparison covers only the frames in which
  // the shrimp must stand still.
  const float x = engine::world_position(shrimp).x;
  hg->frames(10);
  EXPECT_EQ(engine::world_position(shrimp).x, x);
  EXPECT_EQ(on<game::sea_spots>(shrimp).item_speed, 0);
}

class Net : public SeaTest {
 protected:
  /// Runs the net's 50 growth frames.
  void let_the_net_grow() { hg->frames(50); }
};

// The sea is cleared first so that only these two creatures can be met. The abalone sits 100 to
// the left and 50 up, about 112 units away, and the turtle 120 to the right. Neither needs the
// gauge, though they have difficulties 3 and 4.
TEST_F(Net, CatchesEveryCreatureItTouchesWhateverTheirDifficulty) {
  enter_and_begin({.level = 3, .items = {1, 0, 0, 0}});
  clear_sea();
  put_diver({0, -1500});
  engine::GameObject& turtle = place(3, 1, 0, static_cast<int>(Kind::turtle));
  engine::GameObject& abalone = place(3, 0, 0, kAbalone);
  engine::set_world_position(turtle, {120, -1500});
  engine::set_world_position(abalone, {-100, -1450});
  hg->frames(2);
  on<game::sea_spots>(turtle).move_right = false;  // swims towards the diver
  hg->tap("net_active");
  EXPECT_EQ(Zuraviz::item_inven[Zuraviz::net], 0);
  EXPECT_FALSE(catcher().catchable);
  let_the_net_grow();
  EXPECT_EQ(caught(static_cast<int>(Kind::turtle)), 1);
  EXPECT_EQ(caught(kAbalone), 1);
  hg->seconds(1.5);
  EXPECT_FALSE(turtle.active_in_hierarchy());
  EXPECT_FALSE(abalone.active_in_hierarchy());
  EXPECT_FALSE(hg->shown("net"));
  EXPECT_TRUE(catcher().catchable);
  // The net leaves no creature as the catch button's target.
  EXPECT_EQ(game::sea_catch::target, nullptr);
}

// The shell is inside for the first contact, moved away at frame 20 and put back at frame 25, all
// within the 50 growth frames. Counting each entry would give 2.
TEST_F(Net, ACreatureThatEnteredTwiceIsCountedOnce) {
  enter_and_begin({.items = {1, 0, 0, 0}});
  clear_sea();
  put_diver({0, 300});
  engine::GameObject& shell = place(1, 0, 0, kShell);
  engine::set_world_position(shell, {140, 300});
  hg->frames(2);
  catcher().item_net();
  hg->frames(20);
  engine::set_world_position(shell, {500, -300});  // out of the net
  hg->frames(5);
  engine::set_world_position(shell, {140, 300});  // and back
  hg->frames(40);
  EXPECT_EQ(caught(kShell), 1);
}

// Frame 49 is still growth and frame 50 ends it. With nothing caught there is no result to wait
// for, so `catchable` returns in that same frame.
TEST_F(Net, AnEmptyNetGivesTheCatchBackAtOnce) {
  enter_and_begin({.items = {1, 0, 0, 0}});
  put_diver({0, -300});
  clear_sea();
  catcher().item_net();
  hg->frames(49);
  EXPECT_FALSE(catcher().catchable);
  hg->frames(1);
  EXPECT_TRUE(catcher().catchable);
}

}  // namespace
}  // namespace sea_tests

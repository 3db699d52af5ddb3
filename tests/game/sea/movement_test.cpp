/*
 * Steers the diver by pointer drags and held keys and reads the handle, the resulting
 * `move_position`, the tilt and the animator flags. Both kinds of input move the same handle, and
 * the diver's motion is derived from its offset, so the handle is checked first. Input is queued
 * and takes effect when a frame runs, so each push is followed by a step. Bounds, panels and the
 * boost are then checked on a moving or placed diver.
 */
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/render/scene_drawer.h"
#include "sea_fixture.h"

namespace sea_tests {
namespace {

class Movement : public SeaTest {
 protected:
  engine::GameObject& handle() { return hg->object("joystick_handle"); }
  engine::Vec2 handle_at() {
    const auto& p = handle().transform().local_position;
    return {p.x, p.y};
  }
  engine::Animator& anim() { return hg->component<engine::Animator>("zuraviz"); }
  /// A finger down on the base's centre, then dragged by `offset` frame pixels.
  void drag_from_base(engine::Vec2 offset) {
    const engine::Vec2 base = engine::SceneDrawer::frame_position_of(hg->object("joystick_base"));
    auto& input = hg->engine().input();
    input.push_pointer(engine::Input::PointerEvent::Kind::down, base);
    hg->frames(1);
    input.push_pointer(engine::Input::PointerEvent::Kind::move, base + offset);
    hg->frames(1);
  }
  // The key counts as held through any number of frames until `let_go` is called for it.
  void hold(engine::Key k) { hg->engine().input().push_key(k, true); }
  void let_go(engine::Key k) { hg->engine().input().push_key(k, false); }
};

// With a radius of 100 the handle stops at 50 however far the finger goes. `distance` is the share
// of that limit, so it reads 1 and the diver gets the full moving speed.
TEST_F(Movement, DraggingBeyondTheBaseStopsTheHandleAtHalfTheRadius) {
  enter_and_begin();
  drag_from_base({300, 0});
  EXPECT_FLOAT_EQ(steering().radius, 100);
  EXPECT_NEAR(handle_at().x, 50, 1e-3);
  EXPECT_NEAR(handle_at().y, 0, 1e-3);
  EXPECT_NEAR(steering().distance, 1, 1e-4);
  EXPECT_NEAR(steering().move_position.x, Zuraviz::moving_speed, 1e-4);
  EXPECT_TRUE(anim().get_bool("right"));
  // Lifting the finger rests the joystick.
  hg->engine().input().push_pointer(engine::Input::PointerEvent::Kind::up, {0, 0});
  hg->frames(1);
  EXPECT_EQ(handle_at().x, 0);
  EXPECT_EQ(steering().move_position.x, 0);
}

// The drag (20, 20) becomes the direction (0.7071, 0.7071), and the tilt is 30 times its vertical
// part, 21.21 degrees.
TEST_F(Movement, TheUpRightDiagonalLeansTheDiverByAbout21Degrees) {
  enter_and_begin();
  drag_from_base({20, 20});
  EXPECT_NEAR(steering().value.x, 0.7071, 1e-4);
  EXPECT_NEAR(steering().value.y, 0.7071, 1e-4);
  EXPECT_NEAR(diver().transform().rotation, 21.21, 0.01);
  EXPECT_TRUE(anim().get_bool("right"));
  EXPECT_FALSE(anim().get_bool("front"));
}

TEST_F(Movement, StraightUpFacesTheViewerWithNoTilt) {
  enter_and_begin();
  drag_from_base({0, 30});
  EXPECT_EQ(diver().transform().rotation, 0);
  EXPECT_TRUE(anim().get_bool("front"));
  EXPECT_FALSE(anim().get_bool("right"));
  EXPECT_FALSE(anim().get_bool("left"));
}

// The handle travels about 100 units a second: 25 after a quarter of a second, and it would be at
// 125 after 1.25 s without the limit of 50.
TEST_F(Movement, KeysPushTheHandleAndTheLastReleaseRestsIt) {
  enter_and_begin();
  hold(engine::Key::a);
  hg->seconds(0.25);
  EXPECT_NEAR(handle_at().x, -25, 0.5);
  EXPECT_TRUE(anim().get_bool("left"));
  EXPECT_NEAR(diver().transform().rotation, 0, 1e-4);
  hg->seconds(1);
  EXPECT_NEAR(handle_at().x, -50, 1e-3);  // held at the edge
  EXPECT_LT(diver_at().x, -50);
  let_go(engine::Key::a);
  hg->frames(1);
  EXPECT_EQ(handle_at().x, 0);
  EXPECT_EQ(steering().move_position.x, 0);
}

// Two keys push both axes at full pace. At (25, 25) the handle is about 35 from the centre, still
// inside the limit of 50.
TEST_F(Movement, TheArrowKeysSteerAsTheLettersBesideThem) {
  enter_and_begin();
  hold(engine::Key::up);
  hold(engine::Key::right);
  hg->seconds(0.25);
  EXPECT_NEAR(handle_at().x, 25, 0.5);
  EXPECT_NEAR(handle_at().y, 25, 0.5);
  let_go(engine::Key::up);
  let_go(engine::Key::right);
  hg->frames(1);
  EXPECT_EQ(handle_at().x, 0);
}

// The two pushes cancel, but keys are still held, so the animator keeps `is_moving` set and faces
// front.
TEST_F(Movement, HoldingAAndDTogetherMovesTheHandleNotAtAll) {
  enter_and_begin();
  hold(engine::Key::a);
  hold(engine::Key::d);
  hg->seconds(0.5);
  EXPECT_NEAR(handle_at().x, 0, 1e-3);
  EXPECT_TRUE(anim().get_bool("front"));
  EXPECT_TRUE(anim().get_bool("is_moving"));
}

TEST_F(Movement, AtLevelTwoTheDiverKeepsToTheSecondBoxDepthAndTheFirstBoxSides) {
  enter_and_begin({.level = 2});
  put_diver({2000, -5000});
  // The diver's own margins are 50 at the sides and 80 above and below, so it stops at x 590 and y
  // -1000.
  hg->frames(1);
  // bound1 spans x -640..640; bound2 spans y -1080..720.
  EXPECT_FLOAT_EQ(diver_at().x, 640 - 50);
  EXPECT_FLOAT_EQ(diver_at().y, -1080 + 80);
  put_diver({-2000, 5000});
  hg->frames(1);
  EXPECT_FLOAT_EQ(diver_at().x, -640 + 50);
  EXPECT_FLOAT_EQ(diver_at().y, 720 - 80);
}

// The key is never let go, so the handle is at rest because of the panel and not for lack of
// input. The position is taken only after the diver has slowed down, which leaves a small
// tolerance for the remaining drift.
TEST_F(Movement, WhileAPanelIsOpenTheDiverGetsNoForceAndTheJoystickRests) {
  enter_and_begin();
  hold(engine::Key::d);
  hg->seconds(1);
  dive().show_mesh();
  hg->seconds(1.5);  // the drag stops what was moving
  const engine::Vec2 parked = diver_at();
  hg->seconds(2);
  EXPECT_EQ(handle_at().x, 0);
  EXPECT_EQ(steering().move_position.x, 0);
  EXPECT_NEAR(diver_at().x, parked.x, 0.5);
  EXPECT_FALSE(anim().get_bool("is_moving"));
}

// The boost runs for 2 s, waits out 10 s under the panel, and ends within 3.05 s more, just past 5
// s of dive time. Speed must then return from 14 to 7 and the effect must go.
TEST_F(Movement, TheBoostDoublesTheSpeedForFiveSecondsOfDiveTime) {
  enter_and_begin({.items = {0, 2, 0, 0}});
  hg->tap("boost_active");
  EXPECT_EQ(Zuraviz::item_inven[Zuraviz::boost], 1);
  EXPECT_FLOAT_EQ(steering().speed, 14);
  EXPECT_TRUE(hg->shown("boost_effect"));
  hg->seconds(2);
  dive().show_mesh();
  hg->seconds(10);
  dive().close_mesh();
  EXPECT_FLOAT_EQ(steering().speed, 14);
  hg->seconds(3.05);
  EXPECT_FLOAT_EQ(steering().speed, 7);
  EXPECT_FALSE(hg->shown("boost_effect"));
}

}  // namespace
}  // namespace sea_tests

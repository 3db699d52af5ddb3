// The dive on a game controller, through the headless input calls the shells
// use: the pad presses the controls a finger would, so every rule of the dive
// holds as it does for touch.
#include <ostream>

#include "engine/anim/animator.h"
#include "engine/render/scene_drawer.h"
#include "game/sea/sea_itemcool.h"
#include "sea_fixture.h"

namespace sea_tests {
namespace {

using engine::PadButton;

// Input set through these helpers stays in force until the test changes it: a stick keeps its tilt
// and a held button stays down over any number of frames. Nothing is acted on until a frame runs,
// so tests call frames() or seconds() before they look at the result.
class Pad : public SeaTest {
 protected:
  void SetUp() override {
    // The base builds the game that input() reaches through hg, so it has to run before the pad is
    // connected.
    SeaTest::SetUp();
    input().set_pad_connected(true);
  }
  engine::Input& input() { return hg->engine().input(); }
  void stick(float x, float y) { input().set_pad_stick(engine::PadStick::left, {x, y}); }
  void hold(PadButton b) { input().push_pad_button(b, true); }
  void let_go(PadButton b) { input().push_pad_button(b, false); }
  /// Down and up over two frames.
  void press(PadButton b) {
    hold(b);
    hg->frames(1);
    let_go(b);
    hg->frames(1);
  }
  // The handle's place relative to its parent, so a joystick at rest reads {0, 0} wherever the
  // base stands on the screen.
  engine::Vec2 handle_at() {
    const auto& p = hg->object("joystick_handle").transform().local_position;
    return {p.x, p.y};
  }
  engine::Animator& anim() { return hg->component<engine::Animator>("zuraviz"); }
  /// A finger down on the joystick's base, dragged by `offset` and held there.
  void finger_on_joystick(engine::Vec2 offset) {
    const engine::Vec2 base = engine::SceneDrawer::frame_position_of(hg->object("joystick_base"));
    input().push_pointer(engine::Input::PointerEvent::Kind::down, base);
    // Down and move go in separate frames, so the drag begins from a press the joystick has
    // already taken.
    hg->frames(1);
    input().push_pointer(engine::Input::PointerEvent::Kind::move, base + offset);
    hg->frames(1);
  }
  // The up event is reported at {0, 0}, not where the finger was; the release has to count
  // wherever it happens.
  void lift_finger() {
    input().push_pointer(engine::Input::PointerEvent::Kind::up, {0, 0});
    hg->frames(1);
  }
};

struct StickCase {
  engine::Vec2 raw;
  engine::Vec2 handle;  ///< the stick past its dead zone, times the handle's travel of 50
  float rotation;
  const char* facing;
};

TEST_F(Pad, TheStickPlacesTheHandleAndTurnsTheDiverAsADragWould) {
  enter_and_begin();
  // The last case by numbers: (0.62 - 0.24) / (1 - 0.24) = 0.5, and half of the travel of 50 is
  // 25. Full tilt gives (1 - 0.24) / 0.76 = 1, so the whole 50.
  const StickCase cases[] = {
      {{1, 0}, {50, 0}, 0, "right"},
      {{-1, 0}, {-50, 0}, 0, "left"},
      {{0.7071f, 0.7071f}, {35.355f, 35.355f}, 21.21f, "right"},
      {{0, -1}, {0, -50}, 0, "front"},
      // Half way between the dead zone's edge (0.24) and full travel.
      {{0.62f, 0}, {25, 0}, 0, "right"},
  };
  // The stick is not centred between cases. The handle must get from 50 to -50 in a single frame,
  // which shows that the stick places it directly instead of pushing it along.
  for (const auto& c : cases) {
    stick(c.raw.x, c.raw.y);
    hg->frames(1);
    EXPECT_NEAR(handle_at().x, c.handle.x, 0.01) << c.raw.x << "," << c.raw.y;
    EXPECT_NEAR(handle_at().y, c.handle.y, 0.01) << c.raw.x << "," << c.raw.y;
    const float length = std::hypot(c.handle.x, c.handle.y);
    EXPECT_NEAR(steering().distance, length / 50, 1e-3);
    // The direction times the speed times the share of full travel. For the handle at {25, 0} that
    // is 25 / 25 * moving_speed * 0.5, half speed; on the diagonal x gets 0.7071 of moving_speed.
    // No case has a handle at {0, 0}, which would divide by zero here.
    EXPECT_NEAR(steering().move_position.x, c.handle.x / length * Zuraviz::moving_speed * length / 50, 1e-3);
    EXPECT_NEAR(diver().transform().rotation, c.rotation, 0.01);
    EXPECT_TRUE(anim().get_bool(c.facing)) << c.facing;
    EXPECT_TRUE(anim().get_bool("is_moving"));
  }
  // And the diver swims that way.
  stick(1, 0);
  const float from = diver_at().x;
  hg->seconds(1);
  EXPECT_GT(diver_at().x, from + 50);
}

TEST_F(Pad, AStickInsideItsDeadZoneDoesNotSteer) {
  enter_and_begin();
  // The length is sqrt(0.04 + 0.01), about 0.224, just under the dead zone's edge of 0.24.
  stick(0.2f, 0.1f);
  hg->frames(3);
  EXPECT_EQ(handle_at().x, 0);
  EXPECT_EQ(steering().move_position.x, 0);
}

TEST_F(Pad, TheStickComingBackRestsTheJoystickUnlessAKeyIsHeld) {
  enter_and_begin();
  stick(-0.7071f, 0.7071f);
  hg->frames(5);
  EXPECT_TRUE(anim().get_bool("left"));
  // Makes sure there is a tilt to undo, or the check for rotation 0 after the release would prove
  // nothing.
  EXPECT_NE(diver().transform().rotation, 0);
  stick(0, 0);
  hg->frames(1);
  EXPECT_EQ(handle_at().x, 0);
  EXPECT_EQ(handle_at().y, 0);
  EXPECT_EQ(steering().move_position.x, 0);
  EXPECT_EQ(diver().transform().rotation, 0);
  EXPECT_TRUE(anim().get_bool("front"));

  // With D held the keys go on steering from where the stick left the handle.
  stick(1, 0);
  hg->frames(2);
  // The key goes down before the stick is centred and both reach the same frame, so there is no
  // frame without input in which the joystick would rest.
  input().push_key(engine::Key::d, true);
  stick(0, 0);
  hg->frames(1);
  // The handle already stands at full travel, so D cannot push it further and 50 is exact enough
  // to test.
  EXPECT_NEAR(handle_at().x, 50, 1e-3);
  EXPECT_GT(steering().move_position.x, 0);
  input().push_key(engine::Key::d, false);
  hg->frames(1);
  EXPECT_EQ(handle_at().x, 0);
}

TEST_F(Pad, AFingerOnTheJoystickSteersAloneUntilItLifts) {
  enter_and_begin();
  // A drag of 300 is far beyond the travel, so the handle stops at -50. The stick then pulls the
  // opposite way, which makes any influence it has visible.
  finger_on_joystick({-300, 0});
  stick(1, 0);
  hg->frames(3);
  EXPECT_NEAR(handle_at().x, -50, 1e-3);
  // The stick comes back under the finger: no rest.
  stick(0, 0);
  hg->frames(1);
  EXPECT_NEAR(handle_at().x, -50, 1e-3);
  lift_finger();
  EXPECT_EQ(handle_at().x, 0);
  stick(1, 0);
  hg->frames(1);
  EXPECT_NEAR(handle_at().x, 50, 1e-3);
}

TEST_F(Pad, TheDpadPushesTheHandleAsTheArrowKeys) {
  enter_and_begin();
  hold(PadButton::dpad_right);
  hold(PadButton::dpad_up);
  // 25 in a quarter of a second is 100 units a second on each axis. Unlike the stick, the dpad
  // moves the handle gradually, so the time held matters.
  hg->seconds(0.25);
  EXPECT_NEAR(handle_at().x, 25, 0.5);
  EXPECT_NEAR(handle_at().y, 25, 0.5);
  EXPECT_TRUE(anim().get_bool("right"));
  let_go(PadButton::dpad_up);
  hg->frames(1);
  EXPECT_NEAR(handle_at().y, 25, 0.5);  // right still held
  let_go(PadButton::dpad_right);
  hg->frames(1);
  EXPECT_EQ(handle_at().x, 0);
  EXPECT_EQ(handle_at().y, 0);

  // Opposite directions cancel, so even half a second leaves the handle in the middle and the
  // diver facing front.
  hold(PadButton::dpad_left);
  hold(PadButton::dpad_right);
  hg->seconds(0.5);
  EXPECT_NEAR(handle_at().x, 0, 1e-3);
  EXPECT_TRUE(anim().get_bool("front"));
}

TEST_F(Pad, UnpluggingTheControllerRestsTheJoystick) {
  enter_and_begin();
  stick(1, 0);
  hg->frames(3);
  // The stick is never centred here: the disconnect alone has to drop the tilt it last reported.
  input().set_pad_connected(false);
  hg->frames(1);
  EXPECT_EQ(handle_at().x, 0);
  EXPECT_EQ(steering().move_position.x, 0);
}

/// What one catch leaves behind.
struct CatchResult {
  int caught;
  bool caught_picture;
  bool fail_picture;
  bool operator==(const CatchResult&) const = default;
  // GoogleTest picks this up to describe both results when a comparison fails.
  friend void PrintTo(const CatchResult& r, std::ostream* out) {
    *out << "caught " << r.caught << (r.caught_picture ? ", catch picture" : "") << (r.fail_picture ? ", fail picture" : "");
  }
};

class PadCatch : public Pad, public ::testing::WithParamInterface<float> {
 protected:
  /// A fresh dive, a shell (difficulty 1) touched, the catch held by a finger
  /// or by south for a few frames and let go with the ball at `ball_x`.
  CatchResult catch_at(bool by_pad, float ball_x) {
    // The test calls this twice, so the game is torn down and rebuilt to keep the first catch out
    // of the second count. Pad::SetUp also connects the controller again.
    TearDown();
    Pad::SetUp();
    enter_and_begin();
    // With the sea emptied, the shell placed next is the one creature the diver can touch.
    clear_sea();
    engine::GameObject& shell = place(1, 0, 2, static_cast<int>(Zuraviz::sea_item_index::shell));
    touch(shell);
    // Both branches run one frame after the press, as press_catch() does itself, so finger and pad
    // hold for equally long.
    if (by_pad) {
      hold(PadButton::south);
      hg->frames(1);
    } else {
      press_catch();
    }
    hg->frames(4);
    EXPECT_TRUE(hg->shown("gagebar_bg"));
    EXPECT_TRUE(on<game::sea_spots>(shell).targeted);
    // Overwrites wherever the ball has got to, right before the release, so the judgement depends
    // on ball_x alone.
    hg->object("gagebar_ball").transform().local_position.x = ball_x;
    if (by_pad) {
      let_go(PadButton::south);
      hg->frames(1);
    } else {
      hg->engine().input().push_pointer(engine::Input::PointerEvent::Kind::up, button_centre());
      hg->frames(1);
    }
    EXPECT_FALSE(hg->shown("gagebar_bg"));
    return {caught(static_cast<int>(Zuraviz::sea_item_index::shell)), hg->shown("catch_string"),
            hg->shown("fail_string")};
  }
};

TEST_P(PadCatch, SouthJudgesTheBallAsAFingerDoes) {
  const float x = GetParam();
  const CatchResult finger = catch_at(false, x);
  const CatchResult pad = catch_at(true, x);
  // Agreement alone would also hold if both inputs were judged wrongly, so the pad's result is
  // checked against the window as well.
  EXPECT_EQ(pad, finger) << "ball at " << x;
  // The shell's window is -0.54 to 1.34, open at both ends.
  const bool inside = x > -0.54f && x < 1.34f;
  EXPECT_EQ(pad.caught, inside ? 1 : 0);
  EXPECT_EQ(pad.caught_picture, inside);
  EXPECT_EQ(pad.fail_picture, !inside);
}

// Both ends of the window, a point 0.01 inside each end, and its middle at 0.4.
INSTANTIATE_TEST_SUITE_P(Pad, PadCatch, ::testing::Values(-0.54f, -0.53f, 0.4f, 1.33f, 1.34f));

TEST_F(Pad, SouthWithNoCreatureTouchedShowsNoGauge) {
  enter_and_begin();
  clear_sea();
  hold(PadButton::south);
  hg->frames(3);
  EXPECT_FALSE(hg->shown("gagebar_bg"));
  let_go(PadButton::south);
  hg->frames(1);
  // A press that found no target must leave the catch ready for the next one.
  EXPECT_TRUE(catcher().catchable);
}

// Ties a pad button to the item_inven slot it spends and to the scene object that carries both the
// button and its cooldown.
struct ItemCase {
  PadButton button;
  int slot;
  const char* name;
};
constexpr ItemCase kItemCases[] = {{PadButton::left_shoulder, Zuraviz::net, "net_active"},
                                   {PadButton::right_shoulder, Zuraviz::boost, "boost_active"},
                                   {PadButton::right_trigger, Zuraviz::double_item, "double_active"}};

TEST_F(Pad, TheShouldersAndTheRightTriggerPressTheConsumableButtons) {
  enter_and_begin({.items = {1, 1, 1, 0}});
  for (const auto& c : kItemCases) {
    press(c.button);
    EXPECT_EQ(Zuraviz::item_inven[static_cast<std::size_t>(c.slot)], 0) << c.name;
    EXPECT_TRUE(hg->component<game::sea_itemcool>(c.name).isClicked) << c.name;
    EXPECT_FALSE(enabled(c.name)) << c.name;
  }
  // Checked after all three presses, so the boost must still be running while the item after it is
  // used.
  EXPECT_FLOAT_EQ(steering().speed, 2 * Zuraviz::moving_speed);
  EXPECT_TRUE(game::sea::is_double);
}

TEST_F(Pad, EachConsumableRefusesAtACountOfZero) {
  enter_and_begin({.items = {0, 0, 0, 0}});
  for (const auto& c : kItemCases) {
    press(c.button);
    EXPECT_EQ(Zuraviz::item_inven[static_cast<std::size_t>(c.slot)], 0) << c.name;
    EXPECT_FALSE(hg->component<game::sea_itemcool>(c.name).isClicked) << c.name;
  }
  EXPECT_FALSE(hg->shown("zuraviz/net"));
  EXPECT_FLOAT_EQ(steering().speed, Zuraviz::moving_speed);
  EXPECT_FALSE(game::sea::is_double);
}

TEST_F(Pad, AConsumableCoolingDownRefusesTheSecondPress) {
  enter_and_begin({.items = {0, 3, 0, 0}});
  press(PadButton::right_shoulder);
  press(PadButton::right_shoulder);
  // Three in stock and two presses leave 2: the second press comes while the first still cools
  // down and spends nothing.
  EXPECT_EQ(Zuraviz::item_inven[Zuraviz::boost], 2);
}

TEST_F(Pad, NothingAnswersWhileTheDiveIsPaused) {
  enter_and_begin({.items = {1, 1, 1, 1}});
  // A creature is touched before the pause and each item is in stock, so the pause is what keeps
  // south and the item buttons from working.
  touch(first_shown(1, 0));
  dive().show_mesh();
  hg->frames(1);
  stick(1, 0);
  for (const auto& c : kItemCases) press(c.button);
  press(PadButton::north);
  hold(PadButton::south);
  hold(PadButton::dpad_left);
  hg->frames(3);
  EXPECT_EQ(handle_at().x, 0);
  EXPECT_EQ(steering().move_position.x, 0);
  EXPECT_FALSE(hg->shown("gagebar_bg"));
  EXPECT_EQ(Zuraviz::item_inven, (std::array<int, 4>{1, 1, 1, 1}));
  // Once the bag closes the stick, still held, steers again.
  let_go(PadButton::south);
  let_go(PadButton::dpad_left);
  dive().close_mesh();
  hg->frames(1);
  EXPECT_NEAR(handle_at().x, 50, 1e-3);
}

TEST_F(Pad, NorthUsesTheStaminaItemOnlyOnTheTimeOverPanel) {
  enter_and_begin({.hp = 1, .items = {0, 0, 0, 1}});
  press(PadButton::north);  // still diving: no panel, no item used
  EXPECT_EQ(Zuraviz::item_inven[Zuraviz::stamina_item], 1);
  // Stamina of 1 runs out within this time, which opens the panel the second press needs.
  hg->seconds(1.5);
  ASSERT_TRUE(hg->shown("panel_timeover"));
  press(PadButton::north);
  EXPECT_EQ(Zuraviz::item_inven[Zuraviz::stamina_item], 0);
  EXPECT_FALSE(hg->shown("panel_timeover"));
  EXPECT_GT(Zuraviz::hp, 9);
  EXPECT_FALSE(dive().paused());
}

TEST_F(Pad, NorthDoesNothingUnderTheLockCover) {
  // The items default to none, so the time-over panel comes up with its stamina button covered.
  enter_and_begin({.hp = 0.5f});
  hg->seconds(1);
  ASSERT_TRUE(hg->shown("item_button_lock"));
  const float countdown = dive().countdown;
  press(PadButton::north);
  EXPECT_TRUE(hg->shown("panel_timeover"));
  // The countdown has to go on falling during the press: a refused item neither stops nor restarts
  // it.
  EXPECT_LT(dive().countdown, countdown);
  EXPECT_EQ(Zuraviz::item_inven[Zuraviz::stamina_item], 0);
}

}  // namespace
}  // namespace sea_tests

/*
 * Plugs virtual controllers into SDL and checks what the engine's input reports for them. A test
 * changes a pad, then calls frame(), which carries SDL's events through the pads into the input;
 * nothing is expected to show before that call. The cases cover button edges, stick shaping,
 * trigger thresholds, the Escape mapping and the handover when a pad is pulled out.
 */
#include "app/gamepads.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "support/virtual_pad.h"

namespace {

using engine::Key;
using engine::PadButton;
using engine::PadStick;
using testing_support::VirtualPad;

class Gamepads : public ::testing::Test {
 protected:
  void SetUp() override {
    app::Gamepads::prepare_sdl();
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  }
  void TearDown() override {
    // The pads go while SDL is still running. A test's own VirtualPad objects are already gone,
    // since they are locals of the test body.
    pads_.reset();
    SDL_Quit();
  }

  /// One frame: SDL's events to the pads, then the input's frame.
  void frame() {
    SDL_Event e;
    SDL_PumpEvents();
    while (SDL_PollEvent(&e)) pads_->handle(e);
    // Comes after the events are drained, so that a press made before frame() shows as pressed in
    // the frame that starts here.
    input.begin_frame();
  }

  // Must stay declared above pads_, whose initializer takes it: members are initialized in
  // declaration order and destroyed in reverse.
  engine::Input input;
  // Built with the fixture, before SetUp starts SDL, so it learns of the pads through the events
  // that frame() hands it.
  std::unique_ptr<app::Gamepads> pads_ = std::make_unique<app::Gamepads>(input);
};

TEST_F(Gamepads, APadPluggedInIsReadAsButtonsAndADeadZonedStick) {
  VirtualPad pad;
  ASSERT_TRUE(pad.plugged()) << SDL_GetError();
  frame();
  ASSERT_TRUE(input.pad_connected());
  EXPECT_EQ(pads_->connected(), 1);

  pad.press(SDL_CONTROLLER_BUTTON_A, true);
  pad.tilt(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  pad.tilt(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up: SDL's y points down
  frame();
  EXPECT_TRUE(input.pad_pressed(PadButton::south));
  const engine::Vec2 stick = input.pad_stick(PadStick::left);
  // Both axes at full tilt would give a length of 1.414. The stick is limited to length 1, so each
  // part is 1/1.414 = 0.7071, and y is positive because up is positive in the engine.
  EXPECT_NEAR(stick.x, 0.7071f, 1e-3f);
  EXPECT_NEAR(stick.y, 0.7071f, 1e-3f);

  // About 0.15 and 0.09 of full tilt, a length near 0.18. That lies inside the dead zone, so the
  // result must be exactly zero, not just small.
  pad.tilt(SDL_CONTROLLER_AXIS_LEFTX, 5000);  // a worn stick resting off centre
  pad.tilt(SDL_CONTROLLER_AXIS_LEFTY, 3000);
  pad.press(SDL_CONTROLLER_BUTTON_A, false);
  frame();
  EXPECT_EQ(input.pad_stick(PadStick::left), (engine::Vec2{0, 0}));
  EXPECT_TRUE(input.pad_released(PadButton::south));
}

TEST_F(Gamepads, ShouldersAndTriggersAreButtonsAndBackIsEscape) {
  VirtualPad pad;
  ASSERT_TRUE(pad.plugged()) << SDL_GetError();
  frame();
  pad.press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
  pad.pull(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.6);
  pad.press(SDL_CONTROLLER_BUTTON_B, true);
  frame();
  EXPECT_TRUE(input.pad_pressed(PadButton::left_shoulder));
  EXPECT_TRUE(input.pad_pressed(PadButton::right_trigger));
  EXPECT_TRUE(input.key_pressed(Key::escape)) << "in menus and panels the pad's back button closes";

  // A pull of 0.6 presses the trigger and 0.45 does not let it go, so the release point lies below
  // 0.45. This keeps a finger resting near the press point from making the button flicker.
  pad.pull(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.45);  // eased off a little: still held
  frame();
  EXPECT_TRUE(input.pad_held(PadButton::right_trigger));
  pad.pull(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  pad.press(SDL_CONTROLLER_BUTTON_B, false);
  frame();
  EXPECT_TRUE(input.pad_released(PadButton::right_trigger));
  EXPECT_TRUE(input.key_released(Key::escape));
}

TEST_F(Gamepads, UnpluggingMidPressReleasesAndAnotherPadTakesOver) {
  VirtualPad first;
  VirtualPad second;
  ASSERT_TRUE(first.plugged() && second.plugged()) << SDL_GetError();
  frame();
  EXPECT_EQ(pads_->connected(), 2);
  first.press(SDL_CONTROLLER_BUTTON_X, true);
  first.tilt(SDL_CONTROLLER_AXIS_LEFTX, -32768);
  frame();
  EXPECT_TRUE(input.pad_held(PadButton::west));
  EXPECT_NEAR(input.pad_stick(PadStick::left).x, -1, 1e-3f);

  // X and the stick are still held here. No release is sent by the test, so the pads themselves
  // must let go of them, or the game would see west held for good.
  first.unplug();
  frame();
  EXPECT_TRUE(input.pad_connected());
  EXPECT_TRUE(input.pad_released(PadButton::west));
  EXPECT_EQ(input.pad_stick(PadStick::left), (engine::Vec2{0, 0})) << "the remaining pad's stick is centred";

  second.tilt(SDL_CONTROLLER_AXIS_RIGHTY, 32767);
  frame();
  EXPECT_NEAR(input.pad_stick(PadStick::right).y, -1, 1e-3f);
  second.unplug();
  frame();
  EXPECT_FALSE(input.pad_connected());
}

}  // namespace

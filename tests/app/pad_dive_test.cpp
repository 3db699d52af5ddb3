// A controller plugged in through SDL's virtual joystick plays the dive: the
// whole way from SDL's events through the shell's pads to the dive's controls.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "app/gamepads.h"
#include "engine/core/placement.h"
#include "game/sea/sea.h"
#include "game/sea/sea_movement.h"
#include "game/state/Zuraviz.h"
#include "game/state/player_save.h"
#include "support/headless_game.h"
#include "support/virtual_pad.h"

namespace {

using game::Zuraviz;

// Joins a headless game to SDL's pads through the engine's input object. SetUp starts SDL first,
// then the game, then the pads, which need the game's input. TearDown goes the other way, so the
// pads are gone before the input they were given and SDL stops last.
class PadDive : public ::testing::Test {
 protected:
  void SetUp() override {
    app::Gamepads::prepare_sdl();
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    game_ = std::make_unique<testing_support::HeadlessGame>();
    pads_ = std::make_unique<app::Gamepads>(game_->engine().input());
  }
  void TearDown() override {
    pads_.reset();
    game_.reset();
    SDL_Quit();
  }

  /// Frames as the desktop runs them: SDL's events to the pads, then the game's frame.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      SDL_Event e;
      SDL_PumpEvents();
      while (SDL_PollEvent(&e)) pads_->handle(e);
      // Steps after the event loop, so a pad change made before frames(1) already counts in that
      // frame.
      game_->engine().step(testing_support::HeadlessGame::kFrame);
    }
  }
  /// A running dive at level 1 with one net.
  void dive() {
    // These values are static and outlive a single game, so they are set afresh before the sea
    // scene loads and starts from them.
    Zuraviz::level = 1;
    Zuraviz::hp = 100;
    Zuraviz::moving_speed = game::defaults::moving_speed;
    Zuraviz::coin_time = game::defaults::coin_time;
    Zuraviz::item_inven = {1, 0, 0, 0};
    game_->store().set_int(game::keys::is_sea_new, 0);
    game_->load("sea");
    game_->frames(1);
    game_->tap("start_button");
    auto& sea = game_->component<game::sea>("sea");
    // Waits for the dive to start by itself after the button is tapped. The limit of 600 frames
    // turns a dive that stays paused into a failed assertion, not an endless loop.
    for (int i = 0; i < 600 && sea.paused(); ++i) frames(1);
    ASSERT_FALSE(sea.paused());
  }

  std::unique_ptr<testing_support::HeadlessGame> game_;
  std::unique_ptr<app::Gamepads> pads_;
};

TEST_F(PadDive, TheLeftStickSteersAndTheLeftShoulderThrowsTheNet) {
  testing_support::VirtualPad pad;
  ASSERT_TRUE(pad.plugged()) << SDL_GetError();
  dive();
  const engine::Vec2 from = engine::world_position(game_->object("zuraviz"));

  pad.tilt(SDL_CONTROLLER_AXIS_LEFTX, -32768);
  frames(30);
  // A reference, so the check after the stick is let go reads the handle's current place without
  // looking it up again.
  const auto& handle = game_->object("joystick_handle").transform().local_position;
  // Full tilt moves the on-screen handle 50 units from its centre, which shows that the pad drives
  // the same control as a finger would. The diver must also have moved more than 20 units left in
  // these 30 frames.
  EXPECT_NEAR(handle.x, -50, 1e-3);
  EXPECT_LT(engine::world_position(game_->object("zuraviz")).x, from.x - 20);

  pad.tilt(SDL_CONTROLLER_AXIS_LEFTX, 0);
  frames(1);
  EXPECT_EQ(handle.x, 0);
  EXPECT_EQ(game_->component<game::sea_movement>("steering_area").move_position.x, 0);

  pad.press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
  // The press and the release get a frame each; sent together, they could pass within one frame.
  // The one net from dive() is then spent, leaving a count of 0.
  frames(1);
  pad.press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
  frames(1);
  EXPECT_EQ(Zuraviz::item_inven[Zuraviz::net], 0);
  EXPECT_TRUE(game_->shown("zuraviz/net"));
}

}  // namespace

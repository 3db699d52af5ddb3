#pragma once

#include <bitset>
#include <map>

#include <SDL.h>

#include "engine/core/math.h"
#include "engine/input/input.h"

namespace app {

/// Game controllers through SDL's GameController API, plugged in and out at
/// any time, fed to the engine's Input as one pad: a button is held while
/// any controller holds it, and the sticks are those of the controller used
/// last. Buttons go by their place on the pad (SDL's positional layout), so
/// south is the lower face button on every maker's pad.
///
/// SDL's game-controller subsystem must be initialised before the first
/// event and outlive this object. Use on the thread that polls SDL's events.
class Gamepads {
 public:
  /// Before SDL_Init: buttons by position, not by the letters printed on
  /// them (which swap places on some makers' pads).
  static void prepare_sdl();

  explicit Gamepads(engine::Input& input);
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  /// Takes SDL's controller events (added, removed, buttons, axes); false
  /// for any other event.
  bool handle(const SDL_Event& event);
  int connected() const { return static_cast<int>(pads_.size()); }

  /// A trigger counts as a button pulled past this, and up again below the
  /// lower mark, so a finger resting half way does not chatter.
  static constexpr float kTriggerPress = 0.5f;
  static constexpr float kTriggerRelease = 0.4f;

 private:
  static constexpr std::size_t kButtons = static_cast<std::size_t>(engine::PadButton::count);
  using Buttons = std::bitset<kButtons>;
  struct Pad {
    SDL_GameController* controller = nullptr;
    Buttons held;
    engine::Vec2 sticks[2];
  };

  void add(int device_index);
  void remove(SDL_JoystickID id);
  void set_button(SDL_JoystickID id, engine::PadButton button, bool down);
  void move_axis(SDL_JoystickID id, SDL_GameControllerAxis axis, float value);
  Buttons merged() const;
  void make_active(SDL_JoystickID id);

  engine::Input& input_;
  std::map<SDL_JoystickID, Pad> pads_;
  SDL_JoystickID active_ = -1;
};

}  // namespace app

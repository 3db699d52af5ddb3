/*
 * Merges all connected game controllers into the single pad that the engine's input knows. Buttons
 * are combined: one counts as held while any pad holds it, and the engine hears only changes of
 * that merged state. Sticks come from one active pad at a time, and pressing a button or pushing a
 * stick past the dead zone on another pad makes that one active. SDL events enter through
 * handle(), which opens and closes pads as they come and go and reports whether the event was a
 * controller's.
 */
#include "app/gamepads.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace app {

namespace {

using engine::PadButton;
using engine::PadStick;

std::optional<PadButton> button_of(Uint8 sdl_button) {
  switch (sdl_button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::south;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::east;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::west;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::north;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::back;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::left_shoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::right_shoulder;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::left_stick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::right_stick;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::dpad_up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::dpad_down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::dpad_left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::dpad_right;
    default: return std::nullopt;  // guide, paddles, touchpad: not the game's
  }
}

// The negative side reaches one step further, -32768 / 32767, so the clamp is what keeps the
// result at -1.
float unit(Sint16 value) { return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f); }

std::size_t bit(PadButton b) { return static_cast<std::size_t>(b); }

}  // namespace

// Makes SDL name buttons by position and not by their printed labels, which button_of relies on
// when it maps A to south. Call it before SDL starts.
void Gamepads::prepare_sdl() { SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0"); }

Gamepads::Gamepads(engine::Input& input) : input_(input) {}

Gamepads::~Gamepads() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
}

bool Gamepads::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      add(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      remove(e.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (auto b = button_of(e.cbutton.button)) set_button(e.cbutton.which, *b, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      move_axis(e.caxis.which, static_cast<SDL_GameControllerAxis>(e.caxis.axis), unit(e.caxis.value));
      return true;
    default:
      return false;
  }
}

void Gamepads::add(int device_index) {
  SDL_GameController* controller = SDL_GameControllerOpen(device_index);
  if (!controller) return;  // unplugged again before we got to it
  // The added event carries a device index, while the later events carry the instance id. Pads are
  // therefore stored under the id.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (pads_.count(id)) {
    SDL_GameControllerClose(controller);  // a pad reported again: give back the extra reference
    return;
  }
  pads_[id].controller = controller;
  if (active_ < 0) active_ = id;
  input_.set_pad_connected(true);
}

void Gamepads::remove(SDL_JoystickID id) {
  const auto it = pads_.find(id);
  if (it == pads_.end()) return;
  // Compares the merged buttons with and without the pad, so that its held buttons are released in
  // the engine. If two pads hold south and one is unplugged, south stays down and nothing is
  // pushed.
  const Buttons before = merged();
  SDL_GameControllerClose(it->second.controller);
  pads_.erase(it);
  const Buttons after = merged();
  for (std::size_t b = 0; b < kButtons; ++b) {
    if (before[b] && !after[b]) input_.push_pad_button(static_cast<PadButton>(b), false);
  }
  if (pads_.empty()) {
    active_ = -1;
    input_.set_pad_connected(false);
  } else if (id == active_) {
    make_active(pads_.begin()->first);
  }
}

Gamepads::Buttons Gamepads::merged() const {
  Buttons all;
  for (const auto& [id, pad] : pads_) all |= pad.held;
  return all;
}

// Sends both sticks at once, so no position from the previous pad lingers. The id must be in
// pads_, or at() throws.
void Gamepads::make_active(SDL_JoystickID id) {
  active_ = id;
  const Pad& pad = pads_.at(id);
  input_.set_pad_stick(PadStick::left, pad.sticks[0]);
  input_.set_pad_stick(PadStick::right, pad.sticks[1]);
}

void Gamepads::set_button(SDL_JoystickID id, PadButton button, bool down) {
  const auto it = pads_.find(id);
  // Events from unknown pads and repeats of the current state end here, so what follows deals with
  // a real change on this pad.
  if (it == pads_.end() || it->second.held[bit(button)] == down) return;
  const bool was = merged()[bit(button)];
  it->second.held[bit(button)] = down;
  if (down && id != active_) make_active(id);
  // If another pad already holds the button, the merged state does not change and no second press
  // or early release reaches the engine.
  if (merged()[bit(button)] != was) input_.push_pad_button(button, down);
}

void Gamepads::move_axis(SDL_JoystickID id, SDL_GameControllerAxis axis, float value) {
  const auto it = pads_.find(id);
  if (it == pads_.end()) return;
  Pad& pad = it->second;
  if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
    const PadButton b = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? PadButton::left_trigger : PadButton::right_trigger;
    // Triggers are analogue but act as buttons. Press and release have thresholds of their own,
    // and a value that passes neither test leaves the held state alone.
    if (!pad.held[bit(b)] && value > kTriggerPress) set_button(id, b, true);
    if (pad.held[bit(b)] && value < kTriggerRelease) set_button(id, b, false);
    return;
  }
  // SDL's y axes point down; the game's point up.
  engine::Vec2* stick = nullptr;
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: stick = &pad.sticks[0]; stick->x = value; break;
    case SDL_CONTROLLER_AXIS_LEFTY: stick = &pad.sticks[0]; stick->y = -value; break;
    case SDL_CONTROLLER_AXIS_RIGHTX: stick = &pad.sticks[1]; stick->x = value; break;
    case SDL_CONTROLLER_AXIS_RIGHTY: stick = &pad.sticks[1]; stick->y = -value; break;
    default: return;
  }
  // The position is stored even for an inactive pad, so make_active can hand over its latest
  // values. The dead zone keeps a drifting stick from taking over. The active pad's values are
  // forwarded even inside it, otherwise the engine would miss the stick's return to the centre.
  const bool moved = engine::Input::apply_dead_zone(*stick) != engine::Vec2{};
  if (id != active_ && moved) {
    make_active(id);
  } else if (id == active_) {
    input_.set_pad_stick(stick == &pad.sticks[0] ? PadStick::left : PadStick::right, *stick);
  }
}

}  // namespace app

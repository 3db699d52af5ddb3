#pragma once

#include <SDL.h>

namespace testing_support {

/// A game controller plugged in through SDL's virtual joystick: no device,
/// no display, the same events a real pad sends.
class VirtualPad {
 public:
  VirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device >= 0) joystick_ = SDL_JoystickOpen(device);
  }
  ~VirtualPad() { unplug(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  bool plugged() const { return joystick_ != nullptr; }
  void press(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }
  void tilt(SDL_GameControllerAxis a, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, a, value); }
  /// A trigger pulled this far (0..1): the virtual axis spans the whole range
  /// for a trigger's travel.
  void pull(SDL_GameControllerAxis a, double travel) {
    SDL_JoystickSetVirtualAxis(joystick_, a, static_cast<Sint16>(-32768 + travel * 65535));
  }
  void unplug() {
    if (!joystick_) return;
    // Device indices shift as pads come and go: find this one's by its id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
  }

 private:
  SDL_Joystick* joystick_ = nullptr;
};

}  // namespace testing_support

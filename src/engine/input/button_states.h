#pragma once

#include <array>
#include <cstddef>
#include <deque>

namespace engine {

/// Held, pressed and released states of N buttons, fed by queued up/down
/// events and advanced once a frame. Shared by the keys and the pad.
template <std::size_t N>
class ButtonStates {
 public:
  void push(std::size_t button, bool down) { queue_.push_back({button, down}); }

  /// Events queued since the last frame become this frame's presses and
  /// releases. A press and release within one frame both count; a second
  /// press waits for the next frame so no release is lost.
  void begin_frame() {
    pressed_.fill(false);
    released_.fill(false);
    while (!queue_.empty()) {
      const Event e = queue_.front();
      if ((e.down && (pressed_[e.button] || released_[e.button])) || (!e.down && released_[e.button])) break;
      queue_.pop_front();
      if (e.down && !held_[e.button]) {
        held_[e.button] = true;
        pressed_[e.button] = true;
      } else if (!e.down && held_[e.button]) {
        held_[e.button] = false;
        released_[e.button] = true;
      }
    }
  }

  bool held(std::size_t button) const { return held_[button]; }
  bool pressed(std::size_t button) const { return pressed_[button]; }
  bool released(std::size_t button) const { return released_[button]; }

 private:
  struct Event {
    std::size_t button;
    bool down;
  };
  std::deque<Event> queue_;
  std::array<bool, N> held_{}, pressed_{}, released_{};
};

}  // namespace engine

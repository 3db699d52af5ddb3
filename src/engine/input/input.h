#pragma once

#include <array>
#include <deque>

#include "engine/core/math.h"

namespace engine {

/// The keys the game reads. Escape is the phone's back key.
enum class Key { escape, a, d, w, s, count };

/// Raw input as the shells feed it, and key states as the game reads them.
/// Positions are in frame units: 1280x720, origin at the centre, y up.
class Input {
 public:
  struct PointerEvent {
    enum class Kind { down, move, up };
    Kind kind;
    Vec2 position;
  };

  void push_pointer(PointerEvent::Kind kind, Vec2 position) { pointer_queue_.push_back({kind, position}); }
  void push_key(Key key, bool down) { key_queue_.push_back({key, down}); }

  /// Called by the engine at the start of a frame: key events queued since
  /// the last frame become this frame's presses and releases.
  void begin_frame();
  /// Pointer events queued since the last frame, consumed by the event system.
  std::deque<PointerEvent>& pointer_events() { return pointer_queue_; }

  bool key_held(Key k) const { return held_[index(k)]; }
  /// Went down during this frame.
  bool key_pressed(Key k) const { return pressed_[index(k)]; }
  /// Came up during this frame.
  bool key_released(Key k) const { return released_[index(k)]; }

  bool pointer_held() const { return pointer_held_; }
  Vec2 pointer_position() const { return pointer_position_; }
  void set_pointer_state(bool held, Vec2 position) {
    pointer_held_ = held;
    pointer_position_ = position;
  }

 private:
  static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
  struct KeyEvent {
    Key key;
    bool down;
  };
  std::deque<PointerEvent> pointer_queue_;
  std::deque<KeyEvent> key_queue_;
  std::array<bool, static_cast<std::size_t>(Key::count)> held_{}, pressed_{}, released_{};
  bool pointer_held_ = false;
  Vec2 pointer_position_;
};

}  // namespace engine

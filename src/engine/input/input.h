#pragma once

#include <array>
#include <cstddef>
#include <deque>

#include "engine/core/math.h"
#include "engine/input/button_states.h"

namespace engine {

/// The keys the game reads. Escape is the phone's back key; left, right, up
/// and down are the arrow keys.
enum class Key { escape, a, d, w, s, left, right, up, down, count };

/// Game-controller buttons by their place on the pad, whatever the maker
/// prints on them: south is A on one layout and the cross on another. The
/// triggers count as buttons once pulled past half way.
enum class PadButton {
  south, east, west, north,
  back, start,
  left_shoulder, right_shoulder, left_trigger, right_trigger,
  left_stick, right_stick,
  dpad_up, dpad_down, dpad_left, dpad_right,
  count
};
enum class PadStick { left, right };

/// Raw input as the shells feed it, and key, pointer and pad states as the
/// game reads them. Positions are in frame units: 1280x720, origin at the
/// centre, y up.
///
/// The pad is every connected game controller seen as one: a button is held
/// while any pad holds it; the sticks are those of the pad moved last. Its
/// east and back buttons also count as the Escape key, so every menu and
/// panel that closes on Escape closes on the pad too.
class Input {
 public:
  struct PointerEvent {
    enum class Kind { down, move, up };
    Kind kind;
    Vec2 position;
  };

  /// A stick closer to its centre than this (a fraction of full travel) reads
  /// as still: worn sticks rest a little off centre.
  static constexpr float kStickDeadZone = 0.24f;

  void push_pointer(PointerEvent::Kind kind, Vec2 position) { pointer_queue_.push_back({kind, position}); }
  void push_key(Key key, bool down) { keys_.push(index(key), down); }

  /// Shell side: a pad button went down or up (queued like keys).
  void push_pad_button(PadButton button, bool down);
  /// Shell side: a stick's raw position, each axis -1..1 with y up (applies at once).
  void set_pad_stick(PadStick stick, Vec2 raw);
  /// Shell side: whether any pad is connected. Disconnecting releases every
  /// pad button and centres the sticks.
  void set_pad_connected(bool connected);

  /// Called by the engine at the start of a frame: key and pad events queued
  /// since the last frame become this frame's presses and releases.
  void begin_frame();
  /// Pointer events queued since the last frame, consumed by the event system.
  std::deque<PointerEvent>& pointer_events() { return pointer_queue_; }

  bool key_held(Key k) const { return keys_.held(index(k)); }
  /// Went down during this frame.
  bool key_pressed(Key k) const { return keys_.pressed(index(k)); }
  /// Came up during this frame.
  bool key_released(Key k) const { return keys_.released(index(k)); }

  bool pad_connected() const { return pad_connected_; }
  bool pad_held(PadButton b) const { return pad_buttons_.held(index(b)); }
  /// Went down during this frame.
  bool pad_pressed(PadButton b) const { return pad_buttons_.pressed(index(b)); }
  /// Came up during this frame.
  bool pad_released(PadButton b) const { return pad_buttons_.released(index(b)); }
  /// The stick past its dead zone, y up: (0, 0) inside it, rising smoothly
  /// from the dead zone's edge to length 1 at full travel, never longer.
  Vec2 pad_stick(PadStick s) const { return apply_dead_zone(sticks_[index(s)]); }
  /// The same rule for any raw stick position.
  static Vec2 apply_dead_zone(Vec2 raw);

  bool pointer_held() const { return pointer_held_; }
  Vec2 pointer_position() const { return pointer_position_; }
  void set_pointer_state(bool held, Vec2 position) {
    pointer_held_ = held;
    pointer_position_ = position;
  }

 private:
  template <class E>
  static std::size_t index(E e) {
    return static_cast<std::size_t>(e);
  }
  static constexpr std::size_t kPadButtons = static_cast<std::size_t>(PadButton::count);

  std::deque<PointerEvent> pointer_queue_;
  ButtonStates<static_cast<std::size_t>(Key::count)> keys_;
  ButtonStates<kPadButtons> pad_buttons_;
  // The pad buttons that stand for Escape, as last pushed: the key goes up
  // only when the last of them does.
  unsigned pad_back_held_ = 0;
  std::array<Vec2, 2> sticks_{};
  bool pad_connected_ = false;
  bool pointer_held_ = false;
  Vec2 pointer_position_;
};

}  // namespace engine

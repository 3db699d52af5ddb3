/*
 * Queues pad button events, mirrors the back buttons onto Escape and shapes stick positions;
 * queued events take effect in begin_frame(), while sticks change at once.
 */
#include "engine/input/input.h"

#include <cmath>

namespace engine {

namespace {

bool means_back(PadButton b) { return b == PadButton::east || b == PadButton::back; }

}  // namespace

void Input::push_pad_button(PadButton button, bool down) {
  pad_buttons_.push(index(button), down);
  if (!means_back(button)) return;
  const unsigned bit = 1u << index(button);
  const bool was_held = pad_back_held_ != 0;
  pad_back_held_ = down ? (pad_back_held_ | bit) : (pad_back_held_ & ~bit);
  // Sent only when the set turns empty or stops being empty: pressing back while east is held adds
  // no second Escape.
  if (was_held != (pad_back_held_ != 0)) push_key(Key::escape, !was_held);
}

void Input::set_pad_stick(PadStick stick, Vec2 raw) {
  sticks_[index(stick)] = {std::clamp(raw.x, -1.0f, 1.0f), std::clamp(raw.y, -1.0f, 1.0f)};
}

void Input::set_pad_connected(bool connected) {
  pad_connected_ = connected;
  if (connected) return;
  // Goes through push_pad_button so that an Escape held by the pad is released too.
  for (std::size_t b = 0; b < kPadButtons; ++b) push_pad_button(static_cast<PadButton>(b), false);
  sticks_ = {};
}

Vec2 Input::apply_dead_zone(Vec2 raw) {
  const float length = std::hypot(raw.x, raw.y);
  if (length <= kStickDeadZone) return {};
  // Length 0.62 gives 0.38 / 0.76 = 0.5; a corner at (1, 1) is capped at 1.
  const float scaled = std::min(1.0f, (length - kStickDeadZone) / (1.0f - kStickDeadZone));
  return raw * (scaled / length);
}

void Input::begin_frame() {
  keys_.begin_frame();
  pad_buttons_.begin_frame();
}

}  // namespace engine

/*
 * Tints the Graphic on its own object to show the button's state and runs the bound operations on
 * a click. The pointer handlers and on_disable only change pressed_, and apply_tint derives the
 * tint from that and interactable.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace engine {

void Button::describe(TypeBuilder<Button>& t) {
  t.field("interactable", &Button::interactable)
      .field("on_click", &Button::on_click)
      .field("pressed_tint", &Button::pressed_tint)
      .field("disabled_tint", &Button::disabled_tint);
}

void Button::awake() {
  target_ = game_object().get_component<Graphic>();
  apply_tint();
}

// Repeated each update because interactable and the tints are public and can change without any
// call.
void Button::update(float) { apply_tint(); }

void Button::apply_tint() {
  if (!target_) return;
  if (!interactable) {
    target_->set_tint(disabled_tint);
  } else if (pressed_) {
    target_->set_tint(pressed_tint);
  } else {
    target_->set_tint({});
  }
}

void Button::on_pointer_down(const PointerEventData&) {
  pressed_ = interactable;
  apply_tint();
}

void Button::on_pointer_up(const PointerEventData&) {
  pressed_ = false;
  apply_tint();
}

void Button::on_pointer_click(const PointerEventData&) {
  // Tested again here because the button may have been disabled since the press.
  if (!interactable || !is_active_and_enabled()) return;
  // A bound operation may load a scene or hide this button; the list is ours.
  const auto calls = on_click;
  for (const auto& c : calls) c.invoke();
}

void Button::on_disable() {
  // A button disabled in mid-press may not get its release, and would otherwise come back looking
  // pressed.
  pressed_ = false;
  apply_tint();
}

}  // namespace engine

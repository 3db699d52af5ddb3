#pragma once

#include <vector>

#include "engine/core/field_codec.h"
#include "engine/core/type_registry.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

class Graphic;

/// A pressable control: tints its graphic while pressed or disabled, and runs
/// its bound operations on a click (down and up on it) while enabled.
class Button : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
 public:
  bool interactable = true;
  std::vector<Callback> on_click;
  Color pressed_tint{0.82f, 0.82f, 0.82f, 1};
  Color disabled_tint{0.6f, 0.6f, 0.6f, 0.75f};

  static void describe(TypeBuilder<Button>& t);
  void awake() override;
  void update(float dt) override;
  void on_pointer_down(const PointerEventData& e) override;
  void on_pointer_up(const PointerEventData& e) override;
  void on_pointer_click(const PointerEventData& e) override;
  void on_disable() override;

  void set_interactable(bool on) { interactable = on; }

 private:
  void apply_tint();
  Graphic* target_ = nullptr;  ///< on this button's own object, so it lives as long as the button
  bool pressed_ = false;
};

}  // namespace engine

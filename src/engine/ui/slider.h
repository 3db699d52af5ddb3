#pragma once

#include <vector>

#include "engine/core/field_codec.h"
#include "engine/core/type_registry.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

/// A horizontal slider: the pointer sets the value from its position along
/// the slider; the fill grows from the left and the handle sits at the value.
/// A fill whose Image has a fill method is cut by its fill amount; any other
/// fill is stretched from the left edge.
class Slider : public Component, public PointerDownHandler, public DragHandler {
 public:
  float value = 1;
  float min_value = 0;
  float max_value = 1;
  bool interactable = true;
  GameObject* fill_rect = nullptr;
  GameObject* handle_rect = nullptr;
  std::vector<Callback> on_value_changed;

  static void describe(TypeBuilder<Slider>& t);
  void awake() override { layout(); }
  void update(float) override { layout(); }
  void on_pointer_down(const PointerEventData& e) override { set_from_pointer(e.position); }
  void on_drag(const PointerEventData& e) override { set_from_pointer(e.position); }

  /// Sets the value (clamped) without calling on_value_changed.
  void set_value(float v);
  float normalized() const;

 private:
  void set_from_pointer(Vec2 frame_point);
  void layout();
};

/// A scrollbar, here used as a two-state switch: its handle slides between
/// the left (value 0) and the right (value 1) end.
class Scrollbar : public Component, public DragHandler {
 public:
  float value = 0;
  float size = 0.5f;  ///< the handle's share of the track
  bool interactable = true;
  GameObject* handle_rect = nullptr;
  std::vector<Callback> on_value_changed;

  static void describe(TypeBuilder<Scrollbar>& t);
  void awake() override { layout(); }
  void update(float) override { layout(); }
  void on_drag(const PointerEventData& e) override;

  /// Sets the value (clamped to 0..1) without calling on_value_changed.
  void set_value(float v);

 private:
  void layout();
};

}  // namespace engine

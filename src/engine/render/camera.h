#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {

/// Orthographic camera: its object's position is the centre of the view and
/// `size` is half the view's height in world units.
class Camera : public Component {
 public:
  float size = 5;
  Color background{0, 0, 0, 1};

  static void describe(TypeBuilder<Camera>& t) {
    t.field("size", &Camera::size).field("background", &Camera::background);
  }
  /// World units per frame unit.
  float units_per_frame_unit() const;
};

/// Marks a root object whose subtree is laid out in frame units over the
/// whole frame (1280x720) and drawn over the world, lower sort orders first.
class Canvas : public Component {
 public:
  int sort_order = 0;

  static void describe(TypeBuilder<Canvas>& t) { t.field("sort_order", &Canvas::sort_order); }
  void awake() override;
};

}  // namespace engine

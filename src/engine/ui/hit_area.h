#pragma once

#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"

namespace engine {

/// An invisible graphic that catches the pointer over its object's rectangle.
/// On a child stretched beyond a small control ("anchor": "stretch", "size":
/// [24, 24]) it widens where a finger reaches the control without growing its
/// picture: the tap goes up to the control like a tap on its picture.
class HitArea : public Graphic {
 public:
  static void describe(TypeBuilder<HitArea>& t) { t.field("raycast_target", &HitArea::raycast_target); }
  void emit(std::vector<DrawCommand>&, const Affine&) const override {}
};

}  // namespace engine

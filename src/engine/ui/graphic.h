#pragma once

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/render/draw_list.h"

namespace engine {

/// Something drawn in its object's rectangle. Graphics are drawn in tree
/// order (children over parents) and, when `raycast_target` is set, catch the
/// pointer; the topmost one under the pointer gets the event.
class Graphic : public Component {
 public:
  Color color;
  bool raycast_target = true;

  /// Adds this graphic's commands; `to_frame` maps local units to frame units
  /// (1280x720, centre origin, y up).
  virtual void emit(std::vector<DrawCommand>& out, const Affine& to_frame) const = 0;

  /// A multiplier set by controls (pressed or disabled buttons) on top of `color`.
  void set_tint(Color tint) { tint_ = tint; }
  Color tinted_color() const { return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a}; }

 protected:
  /// Fills the placement fields of `cmd` for the object's rectangle.
  void place(DrawCommand& cmd, const Affine& to_frame) const;

 private:
  Color tint_;
};

}  // namespace engine

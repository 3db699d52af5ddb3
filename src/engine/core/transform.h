#pragma once

#include "engine/core/math.h"

namespace engine {

/// 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 apply_vector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  friend Affine operator*(const Affine& m, const Affine& n) {
    return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b, m.a * n.c + m.c * n.d,
            m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
  }
  Affine inverse() const;
  static Affine translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine rotate_scale(float degrees, Vec2 scale);
};

/// Placement of an object inside its parent, in the parent's units; y up.
/// Every object also has a rectangle (UI objects and sized sprites): its size
/// follows the anchors inside the parent's rectangle, and `pivot` is the point
/// of the rectangle that sits at `local_position`.
struct Transform {
  Vec3 local_position;
  Vec3 local_scale{1, 1, 1};
  float rotation = 0;  ///< degrees, counter-clockwise
  Vec2 anchor_min{0.5f, 0.5f};
  Vec2 anchor_max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 size_delta;  ///< the size when both anchors coincide; else added to the anchored span

  /// The rectangle's size inside a parent rectangle of `parent_size`.
  Vec2 size_in(Vec2 parent_size) const {
    return {(anchor_max.x - anchor_min.x) * parent_size.x + size_delta.x,
            (anchor_max.y - anchor_min.y) * parent_size.y + size_delta.y};
  }
  /// The own rectangle in local units, around the pivot at the origin.
  static Rect local_rect(Vec2 size, Vec2 pivot) {
    return {{-pivot.x * size.x, -pivot.y * size.y}, {(1 - pivot.x) * size.x, (1 - pivot.y) * size.y}};
  }
  Affine local_matrix() const;
};

}  // namespace engine

#pragma once

#include "engine/core/math.h"
#include "engine/physics/box_collider_2d.h"

namespace game {

/// The world corners of a zone's box; leaves them as they are when the zone
/// is not wired, so a scene without it keeps its defaults.
inline void collider_corners(const engine::BoxCollider2D* box, engine::Vec3& min, engine::Vec3& max) {
  if (!box) return;
  const engine::Rect r = box->bounds();
  min = {r.min.x, r.min.y, 0};
  max = {r.max.x, r.max.y, 0};
}

/// Below the minimum gives the minimum, else above the maximum the maximum:
/// a zone narrower than the view pins it to the zone's lower edge.
inline float clamp_to_zone(float v, float lo, float hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

}  // namespace game

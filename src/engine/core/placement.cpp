/*
 * Converts between an object's local placement and the units of its root. Reads ask
 * `local_to_root()` afresh, so nothing is cached here; world-space writes go back through the
 * inverse of the parent's transform. Anchored positions use the same `local_position`, measured
 * from a point set by the anchors and the parent's rectangle. The setters leave z alone.
 */
#include "engine/core/placement.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"

namespace engine {

Pose world_pose(const GameObject& object) {
  const Affine m = object.local_to_root();
  // Unturned chains are the rule; hypot(a, 0) is |a| exactly.
  const float sx = m.b == 0 ? std::abs(m.a) : std::hypot(m.a, m.b);
  const float det = m.a * m.d - m.b * m.c;
  // The turns add up along the chain; a mirroring scale is not a turn.
  float rotation = 0;
  for (const GameObject* o = &object; o; o = o->parent()) rotation += o->transform().rotation;
  // The determinant is a signed area, so its size divided by the x length gives the y length for
  // perpendicular axes: scales 2 and -3 give |-6| / 2 = 3. A zero x length would divide by zero,
  // so y is reported as 0 too.
  return {{m.tx, m.ty}, rotation, {sx, sx == 0 ? 0 : std::abs(det) / sx}};
}

Vec2 world_position(const GameObject& object) {
  const Affine m = object.local_to_root();
  return {m.tx, m.ty};
}

namespace {
Affine parent_to_root(const GameObject& object) {
  return object.parent() ? object.parent()->local_to_root() : Affine{};
}
}  // namespace

void set_world_position(GameObject& object, Vec2 position) {
  const Vec2 local = parent_to_root(object).inverse().apply(position);
  Vec3& p = object.transform().local_position;
  p.x = local.x;
  p.y = local.y;
}

void translate_self(GameObject& object, Vec2 distance) {
  const float r = world_pose(object).rotation * std::numbers::pi_v<float> / 180.0f;
  // A turn of 90 degrees makes a distance of (1, 0) into (0, 1).
  const Vec2 world{distance.x * std::cos(r) - distance.y * std::sin(r), distance.x * std::sin(r) + distance.y * std::cos(r)};
  const Vec2 local = parent_to_root(object).inverse().apply_vector(world);
  Vec3& p = object.transform().local_position;
  p.x += local.x;
  p.y += local.y;
}

namespace {
/// The anchor reference point in the parent's local units, as the scene loader places "pos".
Vec2 anchor_reference(const GameObject& object) {
  const Transform& t = object.transform();
  const GameObject* parent = object.parent();
  // Without a parent the size is zero, so the reference is (0, 0) and the anchored position equals
  // the local one.
  const Vec2 parent_size = parent ? parent->rect_size() : Vec2{};
  const Vec2 parent_pivot = parent ? parent->transform().pivot : Vec2{0.5f, 0.5f};
  return {(t.anchor_min.x + (t.anchor_max.x - t.anchor_min.x) * t.pivot.x - parent_pivot.x) * parent_size.x,
          (t.anchor_min.y + (t.anchor_max.y - t.anchor_min.y) * t.pivot.y - parent_pivot.y) * parent_size.y};
}
}  // namespace

Vec2 anchored_position(const GameObject& object) {
  const Vec3& p = object.transform().local_position;
  return Vec2{p.x, p.y} - anchor_reference(object);
}

void set_anchored_position(GameObject& object, Vec2 position) {
  const Vec2 local = position + anchor_reference(object);
  Vec3& p = object.transform().local_position;
  p.x = local.x;
  p.y = local.y;
}

}  // namespace engine

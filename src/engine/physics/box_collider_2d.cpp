/*
 * Joins and leaves the scene's physics world as the component is enabled, disabled and destroyed,
 * and computes world bounds on demand.
 */
#include "engine/physics/box_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"

namespace engine {

BoxCollider2D::~BoxCollider2D() {
  // The world keeps a raw pointer even after on_disable(), so it must be erased here; a world
  // destroyed first has nulled the link.
  if (PhysicsWorld* world = link_.world()) world->forget(*this);
}

void BoxCollider2D::on_enable() {
  PhysicsWorld& world = scene().physics();
  if (link_.world() && link_.world() != &world) link_.world()->forget(*this);
  world.add(*this);
}

void BoxCollider2D::on_disable() {
  if (PhysicsWorld* world = link_.world()) world->remove(*this);
}

Rect BoxCollider2D::bounds() const {
  const Affine m = game_object().local_to_root();
  const Vec2 half = size * 0.5f;
  Rect r{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
  // All four corners count because the object may be turned: an unscaled 2x2 box at 45 degrees
  // spans about 2.83.
  for (const Vec2 corner : {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{half.x, half.y}, Vec2{-half.x, half.y}}) {
    const Vec2 p = m.apply(offset + corner);
    r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
    r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
  }
  return r;
}

}  // namespace engine

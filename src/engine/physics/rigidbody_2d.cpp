/*
 * Joins the body to its scene's physics world on enable and takes it out on disable; link_
 * remembers which world holds it.
 */
#include "engine/physics/rigidbody_2d.h"

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"

namespace engine {

Rigidbody2D::~Rigidbody2D() {
  if (PhysicsWorld* world = link_.world()) world->forget(*this);
}

void Rigidbody2D::on_enable() {
  PhysicsWorld& world = scene().physics();
  // Enabled in another scene, the body must leave its old world before joining the new one.
  if (link_.world() && link_.world() != &world) link_.world()->forget(*this);
  world.add(*this);
}

void Rigidbody2D::on_disable() {
  if (PhysicsWorld* world = link_.world()) world->remove(*this);
}

}  // namespace engine

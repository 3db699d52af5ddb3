#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics_link.h"

namespace engine {

/// Makes its object a moving body of the scene's physics world: forces and
/// gravity move it, drag slows it, and after each physics step the body's
/// position is written to the object's transform. Moving the transform from
/// game code puts the body there at the next step, keeping its velocity. The
/// body never turns by itself; the transform's rotation is the body's.
/// Its trigger boxes are the BoxCollider2D components on the same object.
class Rigidbody2D : public Component {
 public:
  float mass = 1;
  /// Share of the velocity lost per second: each step scales it by 1 / (1 + step * drag).
  float linear_drag = 0;
  /// Multiplies the world's gravity (9.81 metres, 981 units, per second squared, downwards).
  float gravity_scale = 1;

  Rigidbody2D() = default;
  Rigidbody2D(const Rigidbody2D& other)
      : Component(other), mass(other.mass), linear_drag(other.linear_drag), gravity_scale(other.gravity_scale) {}
  ~Rigidbody2D() override;

  static void describe(TypeBuilder<Rigidbody2D>& t) {
    t.field("mass", &Rigidbody2D::mass)
        .field("linear_drag", &Rigidbody2D::linear_drag)
        .field("gravity_scale", &Rigidbody2D::gravity_scale);
  }
  void on_enable() override;
  void on_disable() override;

  /// Adds a force (mass times units per second squared) that acts through the
  /// next physics step only; forces added before a step add up, so a force
  /// added every frame acts on every step.
  void add_force(Vec2 force) { force_ = force_ + force; }
  /// Units per second, as of the last step.
  Vec2 velocity() const { return velocity_; }
  /// Takes effect at the next step.
  void set_velocity(Vec2 v) {
    velocity_ = v;
    velocity_pending_ = true;
  }
  bool in_world() const { return in_world_; }

 private:
  friend class PhysicsWorld;
  PhysicsLink link_;
  Vec2 force_;
  Vec2 velocity_;
  bool velocity_pending_ = false;
  bool in_world_ = false;
};

}  // namespace engine

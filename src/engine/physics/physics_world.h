#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/math.h"

namespace engine {

class BoxCollider2D;
class Rigidbody2D;

/// The 2D physics of one scene, on Box2D (which only this folder includes).
/// Game code speaks scene units; the world keeps Box2D at 100 units to the
/// metre, so a 100-unit object is a 1-metre body. Each object with a box or a
/// rigidbody is one body: moved by its transform, or by forces when it has a
/// Rigidbody2D. The engine steps it at a fixed rate; the components join and
/// leave it themselves.
class PhysicsWorld {
 public:
  static constexpr float kUnitsPerMetre = 100;
  static constexpr Vec2 kGravity{0, -9.81f * kUnitsPerMetre};

  PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  /// Components still tied to the world are let go (they join no world again
  /// until enabled in a scene).
  ~PhysicsWorld();

  /// One step of `seconds`: bodies follow their transforms, forces apply,
  /// Box2D steps, moving bodies write their positions back, then the touches
  /// recorded during the step are delivered to the components. Never call it
  /// from a contact handler.
  void step(float seconds);

  // For the components: joining when enabled, leaving when disabled, and
  // being forgotten when the component goes away.
  void add(BoxCollider2D& collider);
  void remove(BoxCollider2D& collider);
  void forget(BoxCollider2D& collider);
  void add(Rigidbody2D& body);
  void remove(Rigidbody2D& body);
  void forget(Rigidbody2D& body);

  std::size_t body_count() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine

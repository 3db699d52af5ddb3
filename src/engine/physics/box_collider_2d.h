#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics_link.h"

namespace engine {

/// A trigger box on its object, in the object's local units (it turns and
/// scales with the object; mirroring is ignored). Every box is a trigger: it
/// reports touches (see TriggerHandler) and never pushes. While its object is
/// shown and the component enabled it takes part in its scene's physics
/// world; switching it off ends its touches.
class BoxCollider2D : public Component {
 public:
  Vec2 size{1, 1};
  Vec2 offset;

  BoxCollider2D() = default;
  BoxCollider2D(const BoxCollider2D& other) : Component(other), size(other.size), offset(other.offset) {}
  ~BoxCollider2D() override;

  static void describe(TypeBuilder<BoxCollider2D>& t) {
    t.field("size", &BoxCollider2D::size).field("offset", &BoxCollider2D::offset);
  }
  void on_enable() override;
  void on_disable() override;

  /// The axis-aligned box around it in world units, from its object's current
  /// placement, whether or not it takes part in contacts.
  Rect bounds() const;
  /// True while it is in the physics world (shown and enabled).
  bool in_world() const { return in_world_; }

 private:
  friend class PhysicsWorld;
  PhysicsLink link_;
  bool in_world_ = false;
};

}  // namespace engine

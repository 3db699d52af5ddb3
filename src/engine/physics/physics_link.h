#pragma once

#include <cstdint>

namespace engine {

class PhysicsWorld;

/// A physics component's tie to the world of its scene. A copy (a cloned
/// object) is a new component: it gets its own id and joins no world until
/// it is enabled.
class PhysicsLink {
 public:
  PhysicsLink() : id_(next_id()) {}
  PhysicsLink(const PhysicsLink&) : id_(next_id()) {}
  PhysicsLink& operator=(const PhysicsLink&) = delete;

  std::uint64_t id() const { return id_; }
  PhysicsWorld* world() const { return world_; }
  /// Set and cleared by the world only.
  void set_world(PhysicsWorld* world) { world_ = world; }

 private:
  static std::uint64_t next_id() {
    static std::uint64_t counter = 0;
    return ++counter;
  }
  std::uint64_t id_;
  PhysicsWorld* world_ = nullptr;
};

}  // namespace engine

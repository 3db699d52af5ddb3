#pragma once

#include "engine/core/lifetime.h"
#include "engine/core/routine.h"

namespace engine {

class Engine;
class GameObject;
class Scene;
struct TypeInfo;

/// Behaviour attached to a scene object. The hooks run in this order:
/// awake (once, when the object is first active), on_enable (each time it
/// becomes active and enabled), start (once, at the first frame after that,
/// before its first update), update (each frame while active and enabled),
/// on_disable (when it stops being active or enabled, when its scene is
/// unloaded and when the program ends), on_destroy (once, at the end).
class Component {
 public:
  Component() = default;
  Component(const Component&) = default;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  virtual void awake() {}
  virtual void on_enable() {}
  virtual void start() {}
  virtual void update(float /*dt*/) {}
  virtual void on_disable() {}
  virtual void on_destroy() {}

  GameObject& game_object() const { return *object_; }
  Scene& scene() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  /// Enables or disables this component alone; runs on_enable/on_disable as needed.
  void set_enabled(bool enabled);
  /// Active and enabled: receives update.
  bool is_active_and_enabled() const;

  /// Starts a staged routine owned by this component: it runs at once to its
  /// first wait, and ends when this component's object is deactivated or
  /// destroyed, or when the scene is unloaded.
  RoutineHandle start_routine(Routine routine);
  /// Ends every routine this component started.
  void stop_all_routines();

  /// Tells weak handles (engine::Weak) when this component is gone.
  const Lifetime& lifetime() const { return lifetime_; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class TypeRegistry;
  GameObject* object_ = nullptr;
  /// The registered type, set when the registry made the component; looked up
  /// on first need for components that code added itself.
  mutable const TypeInfo* type_info_ = nullptr;
  Lifetime lifetime_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enable_called_ = false;  ///< on_enable ran and on_disable has not yet
  bool destroy_called_ = false;  ///< on_destroy ran (it runs once)
};

}  // namespace engine

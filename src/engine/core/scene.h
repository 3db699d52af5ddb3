#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"

namespace engine {

class Engine;
class PhysicsWorld;

/// One loaded scene: its object tree, the components it updates each frame
/// and the routines it owns.
class Scene {
 public:
  Scene(Engine& engine, std::string name);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  Engine& engine() const { return *engine_; }
  RoutineRunner& routines() { return routines_; }
  /// The scene's 2D physics world, made when the first body or box joins.
  PhysicsWorld& physics();
  bool has_physics() const { return physics_ != nullptr; }

  /// Makes a new root object (active, awake at once).
  GameObject* create_object(std::string name, GameObject* parent = nullptr);
  /// The scene's top-level objects, in order.
  const std::vector<std::unique_ptr<GameObject>>& roots() const;
  /// By name (first in depth-first order, hidden objects included) or by path:
  /// "/a/b" from the roots, "a/b" also from the roots when "a" is a root name.
  GameObject* find(std::string_view name_or_path) const;
  std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;

  /// Deep copy of `original` (its components with their values; references
  /// into the copied subtree point into the copy) under `parent`.
  GameObject* instantiate(const GameObject& original, GameObject* parent);
  /// Moves the root object `object` of scene `from` into this scene.
  void adopt_from(Scene& from, GameObject& object);
  /// Removes `object` and its subtree at the end of the frame.
  void destroy(GameObject* object);

  /// Frame phases, called by the engine.
  void run_starts();
  void run_updates(float dt);
  void run_routines(double now, std::int64_t frame);
  void flush_destroyed();
  /// Disables every active component (scene left or program ending), then
  /// ends every routine. Safe to call twice.
  void unload();

  /// The hidden container of the roots (internal to the engine).
  GameObject& root() { return *root_; }
  /// While building, new objects stay asleep until wake_all().
  void set_building(bool building) { root_->active_in_hierarchy_ = !building; }
  void wake_all() {
    for (const auto& r : roots()) r->wake();
  }

 private:
  friend class GameObject;
  friend class Component;
  void register_component(Component* c);
  void forget_subtree(GameObject* object);
  void move_into(GameObject& object);

  Engine* engine_;
  std::string name_;
  std::unique_ptr<GameObject> root_;
  std::vector<Component*> components_;  ///< creation order; nulls mark removed ones
  std::vector<Component*> pending_start_;
  std::vector<GameObject*> pending_destroy_;
  RoutineRunner routines_;
  std::unique_ptr<PhysicsWorld> physics_;  ///< outlives the objects: they leave it as they go
  bool unloaded_ = false;
  int walking_ = 0;  ///< >0 while updates run; the component list only grows then
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/destroyed_set.h"
#include "engine/core/game_object.h"
#include "engine/core/references.h"
#include "engine/core/routine.h"

namespace engine {

class Engine;
class PhysicsWorld;

/// One loaded scene: its object tree, the components it updates each frame
/// and the routines it owns.
///
/// References die with their object. Objects are destroyed at the end of the
/// frame (destroy()) or with their scene (unload); their components go with
/// them. At that moment, after the on_disable and on_destroy hooks of what goes
/// and before its memory is freed, the engine sets to null:
/// - every reference field declared through the type registry (`T*`,
///   `GameObject*`, the targets of `Callback`s, and each entry of
///   `std::vector` / `std::array` fields of those: entries become null, they
///   are not erased) that points at a destroyed object or one of its
///   components, in this scene and in the persistent one;
/// - each entry of a static registered with track_static() that does; when
///   the scene unloads, its registered statics are reset to empty;
/// - the event system's pressed, hovered, dragged and selected objects.
/// `engine::Weak` handles read null from the same moment. Anything else a
/// component keeps is its own to watch: hold it as `engine::Weak`. A type
/// that was never registered has no declared fields, so nothing of it is cleared.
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
  /// A plain name is remembered until the tree next changes shape (an object
  /// added, removed, moved, reordered or renamed), so the lookups that run
  /// every frame do not walk the whole tree.
  GameObject* find(std::string_view name_or_path) const;
  std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;
  /// Changes whenever the tree changes shape or an object gains a component;
  /// unique across scenes, so a cache keyed by it never mistakes one scene
  /// for another.
  std::uint64_t shape() const { return shape_; }

  /// Deep copy of `original` (its components with their values; references
  /// into the copied subtree point into the copy) under `parent`.
  GameObject* instantiate(const GameObject& original, GameObject* parent);
  /// Moves the root object `object` of scene `from` into this scene.
  void adopt_from(Scene& from, GameObject& object);
  /// Removes `object` and its subtree at the end of the frame; the references
  /// to them are cleared then (see above). Until then they stay usable.
  void destroy(GameObject* object);

  /// Keeps a static that points into this scene (a `GameObject*`, a component
  /// pointer, or a `std::vector` / `std::array` of them) from outliving what it
  /// points at: entries that point at destroyed objects become null at the end
  /// of their frame, as reference fields do, and the whole static is reset to
  /// empty (null, or no entries) when this scene unloads, after its hooks ran.
  /// Call it from the component that fills the static, e.g. in on_enable;
  /// registering one variable again is harmless.
  template <class M>
  void track_static(M& variable) {
    static_assert(PointsIntoScene<M>::value,
                  "track_static takes a GameObject*, a component pointer, or a std::vector or std::array of them");
    track_static_at(
        &variable, [&variable](const DestroyedSet& gone) { forget_destroyed(variable, gone); }, [&variable] { variable = M{}; });
  }

  /// Nulls each reference field of this scene's components, and each entry of
  /// its tracked statics, that points into `gone`. The engine calls it.
  void forget_references(const DestroyedSet& gone);
  /// Stops tracking the static at `address` (another scene tracks it now).
  void drop_static(const void* address);
  /// Every object and component of the scene.
  DestroyedSet everything() const;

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
  struct TrackedStatic {
    const void* address;
    std::function<void(const DestroyedSet&)> forget;
    std::function<void()> reset;
  };
  void track_static_at(const void* address, std::function<void(const DestroyedSet&)> forget, std::function<void()> reset);
  void register_component(Component* c);
  /// Drops the components in `leaving` from the update and start lists and ends their routines.
  void forget_components(const DestroyedSet& leaving);
  void move_into(GameObject& object);
  /// The tree changed shape or an object was renamed: names are looked up afresh.
  void structure_changed() { shape_ = next_shape(); }
  static std::uint64_t next_shape();

  Engine* engine_;
  std::string name_;
  std::unique_ptr<GameObject> root_;
  std::vector<Component*> components_;  ///< creation order; nulls mark removed ones
  std::vector<Component*> pending_start_;
  std::vector<GameObject*> pending_destroy_;
  std::vector<TrackedStatic> statics_;
  RoutineRunner routines_;
  std::unique_ptr<PhysicsWorld> physics_;  ///< outlives the objects: they leave it as they go
  bool unloaded_ = false;
  int walking_ = 0;  ///< >0 while updates run; the component list only grows then
  /// The names found are valid for one value of it.
  std::uint64_t shape_ = next_shape();
  mutable std::uint64_t found_for_shape_ = 0;
  /// Plain names looked up since then, sorted by name; null when there is none.
  mutable std::vector<std::pair<std::string, GameObject*>> found_;
};

}  // namespace engine

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/lifetime.h"
#include "engine/core/transform.h"

namespace engine {

/// A named node of a scene's object tree. Owns its children and components.
class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void set_name(std::string name);
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool compare_tag(std::string_view tag) const { return tag_ == tag; }

  /// The object's own flag; it is shown only if every ancestor is active too.
  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  /// Shows or hides the object; runs the lifecycle hooks of every component
  /// in the subtree whose state changes.
  void set_active(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  /// Size of the object's rectangle, from its anchors inside its parent's.
  Vec2 rect_size() const;
  /// The own rectangle in local units.
  Rect local_rect() const { return Transform::local_rect(rect_size(), transform_.pivot); }
  /// From local units to the units of the scene root it hangs under.
  Affine local_to_root() const;
  /// From root units to this object's local units.
  Vec2 root_to_local(Vec2 p) const { return local_to_root().inverse().apply(p); }

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  std::size_t sibling_index() const;
  void set_sibling_index(std::size_t index);
  /// Moves this object under `new_parent` (null: to the scene root), keeping its local placement.
  void set_parent(GameObject* new_parent);
  /// A descendant by relative path "a/b/c" (each step a direct child's name).
  GameObject* find(std::string_view path) const;
  /// The first descendant of that name, depth first, this object excluded.
  GameObject* find_descendant(std::string_view name) const;
  std::string path() const;

  Scene& scene() const { return *scene_; }

  template <class T>
  T* get_component() const {
    for (const auto& c : components_) {
      if (auto* t = component_cast<T>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  T* get_component_in_children() const {
    if (auto* t = get_component<T>()) return t;
    for (const auto& c : children_) {
      if (auto* t = c->get_component_in_children<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  void get_components_in_children(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (auto* t = component_cast<T>(c.get())) out.push_back(t);
    }
    for (const auto& c : children_) c->get_components_in_children(out);
  }
  template <class T, class... Args>
  T* add_component(Args&&... args) {
    return static_cast<T*>(add_component(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  /// Attaches `component`; its awake and on_enable run now if the object is active.
  Component* add_component(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool destroy_pending() const { return destroy_pending_; }
  /// Tells weak handles (engine::Weak) when this object is gone.
  const Lifetime& lifetime() const { return lifetime_; }

  /// Engine-internal, for building scenes: sets the flag without running hooks.
  void set_active_self_quietly(bool active) { active_self_ = active; }
  /// Engine-internal: brings a freshly built subtree to life.
  void wake() { refresh_active(parent_ ? parent_->active_in_hierarchy_ : true); }

 private:
  friend class Scene;
  void refresh_active(bool parent_active);
  void activate_components();
  void deactivate_components();
  GameObject* adopt(std::unique_ptr<GameObject> child);
  std::unique_ptr<GameObject> detach();

  Scene* scene_;
  std::string name_;
  std::string tag_;
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;
  bool destroy_pending_ = false;
  Lifetime lifetime_;
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

/// Shows or hides an optional scene reference: nothing happens when it is null.
inline void set_shown(GameObject* object, bool shown) {
  if (object) object->set_active(shown);
}
inline void set_shown(Component* component, bool shown) {
  if (component) component->game_object().set_active(shown);
}
/// Whether an optional scene reference is shown (false when it is null).
inline bool is_shown(const GameObject* object) { return object && object->active_in_hierarchy(); }
inline bool is_shown(const Component* component) {
  return component && component->game_object().active_in_hierarchy();
}

}  // namespace engine

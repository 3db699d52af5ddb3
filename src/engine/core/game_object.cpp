/*
 * Keeps the object tree and turns changes in it into component hooks. An object is owned by its
 * parent's child list or, at top level, by the scene's root, and then its parent_ is null. An
 * object is active when it is switched on itself and its parent is active; refresh_active()
 * carries this down and runs hooks where the result changes. Hooks may alter the tree during the
 * walk, so the loops go by index and recheck the state.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::set_active(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  // A top-level object has no parent and counts as being under an active one; for the root itself
  // the result is false, so this call never activates it.
  const bool parent_active = parent_ ? parent_->active_in_hierarchy_ : (this != &scene_->root());
  refresh_active(parent_active);
}

void GameObject::refresh_active(bool parent_active) {
  const bool now_active = parent_active && active_self_;
  if (now_active == active_in_hierarchy_) return;
  active_in_hierarchy_ = now_active;
  // Parents before children on the way in, and on the way out too, as the
  // order of the tree is the order of the hooks.
  if (now_active) {
    activate_components();
  } else {
    deactivate_components();
  }
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (!active_in_hierarchy_ && now_active) break;  // a hook hid us again
    children_[i]->refresh_active(active_in_hierarchy_);
  }
}

void GameObject::activate_components() {
  // awake() and on_enable() may add components, so the size is reread on each pass. A component
  // added that way has had its hooks from add_component(), and its flags keep them from running
  // again here.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!active_in_hierarchy_) return;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->awake();
    }
    if (c->enabled_ && !c->enable_called_ && active_in_hierarchy_) {
      c->enable_called_ = true;
      c->on_enable();
      // A component that has started before is not queued again when it is re-enabled.
      if (!c->started_) scene_->pending_start_.push_back(c);
    }
  }
}

void GameObject::deactivate_components() {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->enable_called_) {
      c->enable_called_ = false;
      c->on_disable();
    }
    scene_->routines().stop_owned_by(c);
  }
}

Component* GameObject::add_component(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->object_ = this;
  components_.push_back(std::move(component));
  scene_->structure_changed();
  scene_->register_component(c);
  if (active_in_hierarchy_) {
    c->awoken_ = true;
    c->awake();
    if (c->enabled_ && active_in_hierarchy_) {
      c->enable_called_ = true;
      c->on_enable();
      scene_->pending_start_.push_back(c);
    }
  }
  return c;
}

Vec2 GameObject::rect_size() const {
  const Vec2 parent_size = parent_ ? parent_->rect_size() : Vec2{};
  return transform_.size_in(parent_size);
}

Affine GameObject::local_to_root() const {
  Affine m = transform_.local_matrix();
  // Each ancestor multiplies on the left, giving grandparent times parent times own. The walk ends
  // at the top-level object, so the root's transform is left out.
  for (const GameObject* p = parent_; p; p = p->parent_) m = p->transform_.local_matrix() * m;
  return m;
}

std::size_t GameObject::sibling_index() const {
  const auto& siblings = parent_ ? parent_->children_ : scene_->root_->children_;
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return i;
  }
  return 0;
}

void GameObject::set_name(std::string name) {
  name_ = std::move(name);
  scene_->structure_changed();
}

void GameObject::set_sibling_index(std::size_t index) {
  scene_->structure_changed();
  auto& siblings = parent_ ? parent_->children_ : scene_->root_->children_;
  const std::size_t from = sibling_index();
  // The index is the place after removal: moving A to 2 in A, B, C, D gives B, C, A, D. Larger
  // values mean the end.
  index = std::min(index, siblings.size() - 1);
  auto self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

GameObject* GameObject::adopt(std::unique_ptr<GameObject> child) {
  scene_->structure_changed();
  GameObject* c = child.get();
  c->parent_ = (this == scene_->root_.get()) ? nullptr : this;
  children_.push_back(std::move(child));
  return c;
}

std::unique_ptr<GameObject> GameObject::detach() {
  scene_->structure_changed();
  auto& siblings = parent_ ? parent_->children_ : scene_->root_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
  if (it == siblings.end()) throw std::logic_error("object '" + name_ + "' is not in its parent");
  auto self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

void GameObject::set_parent(GameObject* new_parent) {
  if (new_parent == parent_) return;
  // Checked before detach(), so a refused move leaves the tree untouched.
  for (const GameObject* p = new_parent; p; p = p->parent_) {
    if (p == this) throw std::logic_error("object '" + name_ + "' cannot become its own descendant");
  }
  auto self = detach();
  GameObject& container = new_parent ? *new_parent : *scene_->root_;
  container.adopt(std::move(self));
  // Hooks run only once the object is in its new place; a move between two active parents runs
  // none.
  refresh_active(new_parent ? new_parent->active_in_hierarchy_ : true);
}

GameObject* GameObject::find(std::string_view path) const {
  const GameObject* node = this;
  while (!path.empty() && node) {
    const auto slash = path.find('/');
    const auto step = path.substr(0, slash);
    const GameObject* next = nullptr;
    if (step == "..") {
      next = node->parent_;
    } else if (step == "." || step.empty()) {
      // An empty step stays put, so a leading or doubled slash changes nothing.
      next = node;
    } else {
      // Only the first child of that name is followed: if it lacks the rest of the path, a later
      // namesake is not tried.
      for (const auto& c : node->children_) {
        if (c->name_ == step) {
          next = c.get();
          break;
        }
      }
    }
    node = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(node);
}

GameObject* GameObject::find_descendant(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
    // Depth first: one child's whole subtree is searched before the next child is looked at.
    if (auto* found = c->find_descendant(name)) return found;
  }
  return nullptr;
}

std::string GameObject::path() const {
  std::string p = name_;
  for (const GameObject* a = parent_; a; a = a->parent_) p = a->name_ + "/" + p;
  return p;
}

}  // namespace engine

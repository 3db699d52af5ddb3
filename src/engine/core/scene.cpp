/*
 * Keeps one scene's object tree alive, from creation through the frame passes to teardown. The
 * tree owns the objects, while components_ and pending_start_ are flat lists of raw pointers
 * beside it, so whatever leaves the tree has to be nulled there first. destroy() only queues;
 * flush_destroyed() later runs the hooks, clears references and then frees. unload() runs the
 * hooks and resets tracked statics but leaves the objects in memory until the destructor drops the
 * root.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/event_system.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), root_(std::make_unique<GameObject>(*this, "")) {
  // create_object() and instantiate() pass this flag down to what they place, so with it off new
  // objects stay inactive.
  root_->active_in_hierarchy_ = true;
  routines_.start_clock(engine.time(), engine.frame());
}

// The hooks run first, on a complete tree. The root is then dropped by hand because members die in
// reverse order of declaration, which would end physics_ before the objects that still have to
// leave it.
Scene::~Scene() {
  unload();
  root_.reset();
}

// One counter serves all scenes. It starts at 1, so the initial 0 in found_for_shape_ never
// matches a real shape. Relaxed order is enough, since the numbers only have to differ.
std::uint64_t Scene::next_shape() {
  static std::atomic<std::uint64_t> shapes{1};
  return shapes.fetch_add(1, std::memory_order_relaxed);
}

PhysicsWorld& Scene::physics() {
  if (!physics_) physics_ = std::make_unique<PhysicsWorld>();
  return *physics_;
}

const std::vector<std::unique_ptr<GameObject>>& Scene::roots() const { return root_->children(); }

GameObject* Scene::create_object(std::string name, GameObject* parent) {
  GameObject& container = parent ? *parent : *root_;
  GameObject* object = container.adopt(std::make_unique<GameObject>(*this, std::move(name)));
  object->refresh_active(container.active_in_hierarchy());
  return object;
}

GameObject* Scene::find(std::string_view name_or_path) const {
  if (name_or_path.empty()) return nullptr;
  if (name_or_path.front() == '/') return root_->find(name_or_path.substr(1));
  if (name_or_path.find('/') != std::string_view::npos) {
    if (auto* found = root_->find(name_or_path)) return found;
    // "a/b" where "a" is any object of that name.
    const auto slash = name_or_path.find('/');
    // For "hud/bar/fill" this looks up "hud" anywhere in the tree, then "bar/fill" below it. Only
    // the first "hud" is tried, even if a later one has such a child.
    if (auto* head = find(name_or_path.substr(0, slash))) return head->find(name_or_path.substr(slash + 1));
    return nullptr;
  }
  // The cached pointers belong to one shape, so a new shape empties the whole list before it is
  // searched.
  if (found_for_shape_ != shape_) {
    found_.clear();
    found_for_shape_ = shape_;
  }
  auto it = std::lower_bound(found_.begin(), found_.end(), name_or_path,
                             [](const auto& entry, std::string_view name) { return entry.first < name; });
  if (it != found_.end() && it->first == name_or_path) return it->second;
  GameObject* found = root_->find_descendant(name_or_path);
  // Inserting at the lower bound keeps the list sorted for the next search. A null result is
  // stored too, so repeated lookups of a missing name do not walk the tree either.
  found_.insert(it, {std::string(name_or_path), found});
  return found;
}

std::vector<GameObject*> Scene::find_all_with_tag(std::string_view tag) const {
  std::vector<GameObject*> out;
  std::vector<GameObject*> stack;
  // Pushing in reverse makes the stack pop in sibling order. Roots A (with children A1, A2) and B
  // come out as A, A1, A2, B.
  for (auto it = roots().rbegin(); it != roots().rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o->compare_tag(tag)) out.push_back(o);
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(it->get());
  }
  return out;
}

namespace {
// Copies a single node and records the pair in `copies`. Children, the active flag and components
// are left to instantiate().
std::unique_ptr<GameObject> copy_tree(Scene& scene, const GameObject& original,
                                      std::map<const GameObject*, GameObject*>& copies) {
  auto copy = std::make_unique<GameObject>(scene, original.name());
  copy->set_tag(original.tag());
  copy->transform() = original.transform();
  copies[&original] = copy.get();
  return copy;
}
}  // namespace

GameObject* Scene::instantiate(const GameObject& original, GameObject* parent) {
  const TypeRegistry& types = engine_->types();
  std::map<const GameObject*, GameObject*> copies;
  // First the bare tree, so references inside it can be re-pointed.
  struct Pending {
    const GameObject* from;
    GameObject* to;
  };
  std::vector<Pending> order;
  auto top = copy_tree(*this, original, copies);
  order.push_back({&original, top.get()});
  // The list grows while it is walked, so it is indexed rather than iterated. Parents come before
  // their children.
  for (std::size_t i = 0; i < order.size(); ++i) {
    for (const auto& child : order[i].from->children()) {
      GameObject* c = order[i].to->adopt(copy_tree(*this, *child, copies));
      c->active_self_ = child->active_self();
      order.push_back({child.get(), c});
    }
  }
  top->active_self_ = original.active_self();
  const RefRemap remap = [&copies](GameObject* o) {
    auto it = copies.find(o);
    // An object outside the copied subtree maps to itself, so references that lead out of it are
    // shared with the original.
    return it == copies.end() ? o : it->second;
  };
  for (const auto& [from, to] : order) {
    for (const auto& c : from->components()) {
      const TypeInfo* info = types.find(*c);
      // Thrown before any clone is registered or placed: `top` still owns the partial copy and
      // frees it, and components_ holds no pointer into it.
      if (!info) throw std::logic_error("cannot clone an unregistered component on '" + from->path() + "'");
      auto clone = info->clone(*c);
      clone->object_ = to;
      // The copy begins its own life cycle, whatever stage the original has reached.
      clone->awoken_ = clone->started_ = clone->enable_called_ = false;
      to->components_.push_back(std::move(clone));
    }
  }
  // A second pass, because a reference may lead to a component that the first pass had not cloned
  // yet. The type lookup cannot fail here, having been checked above.
  for (const auto& [from, to] : order) {
    for (const auto& c : to->components()) {
      for (const auto& f : types.find(*c)->fields) {
        if (f.remap) f.remap(*c, remap);
      }
      register_component(c.get());
    }
  }
  GameObject& container = parent ? *parent : *root_;
  GameObject* placed = container.adopt(std::move(top));
  // Activation comes last, once the references are re-pointed and the components registered.
  placed->refresh_active(container.active_in_hierarchy());
  return placed;
}

void Scene::adopt_from(Scene& from, GameObject& object) {
  while (object.parent()) {
    object.set_parent(nullptr);
  }
  // The old scene must let go of the components before they move, or both scenes would update
  // them. Their routines end here and are not carried over.
  DestroyedSet leaving;
  leaving.add_subtree(object);
  leaving.seal();
  from.forget_components(leaving);
  engine_->events().forget(&object);
  auto owned = object.detach();
  move_into(*owned);
  root_->adopt(std::move(owned));
}

void Scene::move_into(GameObject& object) {
  object.scene_ = this;
  for (const auto& c : object.components()) {
    components_.push_back(c.get());
    // The old scene's start entry was nulled on leaving, so a component that was enabled but never
    // started has to be queued again here.
    if (!c->started_ && c->enable_called_) pending_start_.push_back(c.get());
  }
  for (const auto& child : object.children()) move_into(*child);
}

void Scene::destroy(GameObject* object) {
  // The flag keeps an object from being queued twice. Null is accepted and ignored.
  if (!object || object->destroy_pending_) return;
  object->destroy_pending_ = true;
  pending_destroy_.push_back(object);
}

void Scene::register_component(Component* c) { components_.push_back(c); }

void Scene::run_starts() {
  // Starts may enable more components; those start in the same pass.
  for (std::size_t i = 0; i < pending_start_.size(); ++i) {
    Component* c = pending_start_[i];
    if (!c || c->started_ || !c->is_active_and_enabled()) continue;
    // Set before the call, so a second entry for the same component is skipped.
    c->started_ = true;
    c->start();
  }
  // Components that are inactive now stay queued and start in a later pass, once they are active.
  std::erase_if(pending_start_, [](Component* c) { return !c || c->started_; });
}

void Scene::run_updates(float dt) {
  // While this is above zero flush_destroyed() does not compact the list, so index i keeps meaning
  // the same component. Removed ones turn null and are skipped.
  ++walking_;
  const std::size_t count = components_.size();  // added during the pass wait a frame
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->is_active_and_enabled()) c->update(dt);
  }
  --walking_;
}

void Scene::run_routines(double now, std::int64_t frame) { routines_.resume_due(now, frame); }

void Scene::forget_components(const DestroyedSet& leaving) {
  // Entries are nulled rather than erased, because a pass further up the call stack may be walking
  // these lists by index.
  for (Component*& c : components_) {
    if (leaving.contains(c)) c = nullptr;
  }
  for (Component*& c : pending_start_) {
    if (leaving.contains(c)) c = nullptr;
  }
  routines_.stop_owned_by(leaving);
}

void Scene::flush_destroyed() {
  if (pending_destroy_.empty()) return;
  // The hooks first, while every reference still points at something alive.
  // A hook may destroy more; that goes in this same pass.
  for (std::size_t i = 0; i < pending_destroy_.size(); ++i) {
    GameObject* object = pending_destroy_[i];
    object->refresh_active(false);
    std::vector<Component*> all;
    object->get_components_in_children(all);
    for (Component* c : all) {
      // If a parent and its child are both queued, the child's components are collected twice; the
      // flag lets on_destroy run once.
      if (c->destroy_called_) continue;
      c->destroy_called_ = true;
      c->on_destroy();
    }
  }
  // Then every pointer to what goes, in both scenes and the engine.
  DestroyedSet gone;
  for (const GameObject* object : pending_destroy_) gone.add_subtree(*object);
  gone.seal();
  forget_components(gone);
  engine_->forget_references(gone);
  // Then the memory, once per topmost destroyed object.
  std::vector<std::unique_ptr<GameObject>> freed;
  for (GameObject* object : pending_destroy_) {
    bool inside_another = false;
    // An object below another queued one is freed with that ancestor, so only the topmost is
    // detached. `freed` keeps everything alive until the loop ends, which keeps these walks up the
    // parents valid.
    for (const GameObject* p = object->parent(); p && !inside_another; p = p->parent()) inside_another = p->destroy_pending_;
    if (!inside_another) freed.push_back(object->detach());
  }
  // Emptied before the memory goes, so the queue never holds a dangling pointer.
  pending_destroy_.clear();
  freed.clear();
  if (walking_ == 0) std::erase(components_, nullptr);
}

void Scene::forget_references(const DestroyedSet& gone) {
  const TypeRegistry& types = engine_->types();
  for (Component* c : components_) {
    if (!c) continue;
    const TypeInfo* type = types.find(*c);
    if (!type) continue;
    for (const ForgetFn& forget : type->reference_forgets) forget(*c, gone);
  }
  for (const TrackedStatic& s : statics_) s.forget(gone);
}

DestroyedSet Scene::everything() const {
  DestroyedSet all;
  for (const auto& r : roots()) all.add_subtree(*r);
  all.seal();
  return all;
}

void Scene::track_static_at(const void* address, std::function<void(const DestroyedSet&)> forget,
                            std::function<void()> reset) {
  for (const TrackedStatic& s : statics_) {
    // Tracking is keyed by address, so a component that registers its static on every enable still
    // leaves one entry, with its first callbacks.
    if (s.address == address) return;
  }
  // The scene that last filled a static owns it: a scene built before the
  // current one unloads must not see its statics reset by that unload.
  engine_->static_taken_over(address, *this);
  statics_.push_back({address, std::move(forget), std::move(reset)});
}

void Scene::drop_static(const void* address) {
  std::erase_if(statics_, [address](const TrackedStatic& s) { return s.address == address; });
}

void Scene::unload() {
  if (unloaded_) return;
  // Set before the hooks, so a nested call or the later one from the destructor returns at once.
  unloaded_ = true;
  for (const auto& r : roots()) r->refresh_active(false);
  std::vector<Component*> all;
  root_->get_components_in_children(all);
  for (Component* c : all) {
    // on_destroy is called only on components that have awoken, and not again on those
    // flush_destroyed() already handled.
    if (!c->awoken_ || c->destroy_called_) continue;
    c->destroy_called_ = true;
    c->on_destroy();
  }
  routines_.stop_all();
  // Statics are reset after the hooks, which may still read them.
  for (const TrackedStatic& s : statics_) s.reset();
  statics_.clear();
}

}  // namespace engine

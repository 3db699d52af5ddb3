#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

class Component;
class GameObject;

/// The objects and components that go away together: those destroyed in one
/// frame (with their subtrees), or a whole scene that unloads. Reference
/// clearing asks it, pointer by pointer, whether a target is gone.
class DestroyedSet {
 public:
  /// `object`, its descendants and all their components.
  void add_subtree(const GameObject& object);
  /// Sorts the set; call once after the last add and before the first lookup.
  void seal() {
    std::sort(items_.begin(), items_.end());
    items_.erase(std::unique(items_.begin(), items_.end()), items_.end());
  }

  bool contains(const GameObject* object) const { return has(object); }
  bool contains(const Component* component) const { return has(component); }
  bool empty() const { return items_.empty(); }
  std::size_t size() const { return items_.size(); }

 private:
  bool has(const void* p) const { return p && std::binary_search(items_.begin(), items_.end(), p); }
  // Objects and components are separate allocations, so one set holds both.
  std::vector<const void*> items_;
};

}  // namespace engine

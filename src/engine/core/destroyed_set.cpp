/*
 * Flattens an object's subtree into raw pointers, each object followed by its components, using an
 * explicit stack; seal() must sort them before contains() can search them.
 */
#include "engine/core/destroyed_set.h"

#include "engine/core/game_object.h"

namespace engine {

void DestroyedSet::add_subtree(const GameObject& object) {
  std::vector<const GameObject*> stack{&object};
  while (!stack.empty()) {
    const GameObject* o = stack.back();
    stack.pop_back();
    items_.push_back(o);
    for (const auto& c : o->components()) items_.push_back(static_cast<const Component*>(c.get()));
    for (const auto& child : o->children()) stack.push_back(child.get());
  }
}

}  // namespace engine

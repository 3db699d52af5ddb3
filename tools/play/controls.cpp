/*
 * Lists the objects on show that accept pointer input, walking the current scene first and then
 * the persistent one, parents before their children. The pointers are borrowed from the engine's
 * objects.
 */
#include "controls.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/slider.h"

namespace play {
namespace {

// An event trigger counts on its own, even beside a button that is not interactable.
bool takes_pointer(const engine::GameObject& o) {
  if (const auto* b = o.get_component<engine::Button>(); b && b->interactable) return true;
  if (const auto* s = o.get_component<engine::Slider>(); s && s->interactable) return true;
  if (const auto* s = o.get_component<engine::Scrollbar>(); s && s->interactable) return true;
  return o.get_component<engine::EventTrigger>() != nullptr;
}

void collect(const engine::GameObject& o, std::vector<const engine::GameObject*>& out) {
  // An inactive object ends the walk for its whole subtree.
  if (!o.active_in_hierarchy()) return;
  if (takes_pointer(o)) out.push_back(&o);
  for (const auto& child : o.children()) collect(*child, out);
}

}  // namespace

std::vector<const engine::GameObject*> visible_controls(engine::Engine& engine) {
  std::vector<const engine::GameObject*> controls;
  if (engine.scene()) {
    for (const auto& r : engine.scene()->roots()) collect(*r, controls);
  }
  for (const auto& r : engine.persistent().roots()) collect(*r, controls);
  return controls;
}

}  // namespace play

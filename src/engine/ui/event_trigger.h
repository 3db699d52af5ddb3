/*
 * Runs lists of bound operations when its object receives a pointer press, release, enter or exit.
 * Each handler passes its own list to run, and the event data is not handed on.
 */
#pragma once

#include <vector>

#include "engine/core/field_codec.h"
#include "engine/core/type_registry.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

/// Binds raw pointer events on its object to operations, for controls that
/// act on press and on release rather than on a click.
class EventTrigger : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerEnterHandler,
                     public PointerExitHandler {
 public:
  std::vector<Callback> pointer_down;
  std::vector<Callback> pointer_up;
  std::vector<Callback> pointer_enter;
  std::vector<Callback> pointer_exit;

  static void describe(TypeBuilder<EventTrigger>& t) {
    t.field("pointer_down", &EventTrigger::pointer_down)
        .field("pointer_up", &EventTrigger::pointer_up)
        .field("pointer_enter", &EventTrigger::pointer_enter)
        .field("pointer_exit", &EventTrigger::pointer_exit);
  }
  // Implementing the handler is enough to make this object the press target, even with an empty
  // list, so a press does not go on to an ancestor's handler.
  void on_pointer_down(const PointerEventData&) override { run(pointer_down); }
  void on_pointer_up(const PointerEventData&) override { run(pointer_up); }
  void on_pointer_enter(const PointerEventData&) override { run(pointer_enter); }
  void on_pointer_exit(const PointerEventData&) override { run(pointer_exit); }

 private:
  // Takes the list by value so an operation may change the component's lists, or remove the
  // component, while the calls are still running.
  static void run(std::vector<Callback> calls) {
    for (const auto& c : calls) c.invoke();
  }
};

}  // namespace engine

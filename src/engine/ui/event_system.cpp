/*
 * Turns queued pointer events into handler calls on game objects. process picks the topmost hit
 * for each event and passes it to handle_down, handle_move or handle_up. A press fixes its press,
 * click and drag targets at the down event, and later events use those until the release clears
 * them. Objects are held by raw pointer between calls, so forget or reset must run before any of
 * them is deleted.
 */
#include "engine/ui/event_system.h"

#include "engine/core/destroyed_set.h"
#include "engine/core/game_object.h"
#include "engine/ui/back_key.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

namespace {

/// The object itself or its nearest ancestor with a handler of kind H.
template <class H>
GameObject* handler_object(GameObject* object) {
  for (GameObject* o = object; o; o = o->parent()) {
    for (const auto& c : o->components()) {
      // An object whose matching component is disabled is passed over, and the search goes on to
      // its parent.
      if (component_cast<H>(c.get()) && c->is_active_and_enabled()) return o;
    }
  }
  return nullptr;
}

template <class H, class Fn>
void send(GameObject* object, Fn&& fn) {
  // Tolerates null, so callers can pass the result of handler_object straight in.
  if (!object || !object->active_in_hierarchy()) return;
  // Copy first: a handler may add or remove components of its object.
  std::vector<H*> handlers;
  for (const auto& c : object->components()) {
    if (auto* h = component_cast<H>(c.get()); h && c->is_active_and_enabled()) handlers.push_back(h);
  }
  for (H* h : handlers) fn(*h);
}

// Kept targets are tested with this before use, since an earlier handler may have hidden or
// destroyed them.
bool usable(const GameObject* o) { return o && o->active_in_hierarchy() && !o->destroy_pending(); }

/// True when `object` is `root` or below it.
bool within(const GameObject* object, const GameObject* root) {
  for (; object; object = object->parent()) {
    if (object == root) return true;
  }
  return false;
}

}  // namespace

GameObject* EventSystem::pick(const std::vector<HitTarget>& hits, Vec2 p) {
  // Walks from the back because the last target in the list counts as topmost. The point is taken
  // into each target's own space, so moved or scaled rectangles need no special case.
  for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
    if (it->local_rect.contains(it->frame_to_local.apply(p))) return it->object;
  }
  return nullptr;
}

void EventSystem::process(Input& input, const std::vector<HitTarget>& hits) {
  auto& queue = input.pointer_events();
  while (!queue.empty()) {
    // Copied, not referenced, because the pop destroys the queue's element.
    const Input::PointerEvent e = queue.front();
    queue.pop_front();
    GameObject* hit = pick(hits, e.position);
    switch (e.kind) {
      case Input::PointerEvent::Kind::down:
        handle_down(e.position, hit);
        break;
      case Input::PointerEvent::Kind::move:
        handle_move(e.position, hit);
        break;
      case Input::PointerEvent::Kind::up:
        handle_up(e.position, hit);
        break;
    }
    input.set_pointer_state(held_, e.position);
  }
  // The back key acts on release, and not while a pointer is held, so it cannot cut into a press.
  if (!input.key_released(Key::escape) || held_) return;
  GameObject* control = back_control(hits);
  if (!control) return;
  // The click handler may sit on an ancestor of the marked control.
  GameObject* handler = handler_object<PointerClickHandler>(control);
  if (!usable(handler)) return;
  const PointerEventData data{{}, {}, control};
  send<PointerClickHandler>(handler, [&](PointerClickHandler& h) { h.on_pointer_click(data); });
}

GameObject* EventSystem::back_control(const std::vector<HitTarget>& hits) {
  for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
    GameObject* control = handler_object<BackKey>(it->object);
    if (!usable(control)) continue;
    // Tappable: a finger on its middle or near a corner would reach it (a
    // full-screen backdrop is tappable around the dialog it carries).
    const Affine to_frame = it->frame_to_local.inverse();
    const Rect& r = it->local_rect;
    // Test points lie a tenth of the size in from the edges: a 200 by 100 rectangle is probed at
    // its centre and at 20 and 10 in from each corner.
    const Vec2 inset = r.size() * 0.1f;
    for (const Vec2 p : {r.center(), r.min + inset, r.max - inset, Vec2{r.min.x + inset.x, r.max.y - inset.y},
                         Vec2{r.max.x - inset.x, r.min.y + inset.y}}) {
      // A hit on a child, such as a label on the control, still counts as reaching it; a hit on
      // something covering it does not.
      if (within(pick(hits, to_frame.apply(p)), control)) return control;
    }
  }
  return nullptr;
}

// Tells only the objects whose hover state changes. Moving between two children of one panel exits
// the first and enters the second, while the panel hears nothing.
void EventSystem::set_hover(GameObject* hit, Vec2 p) {
  if (hit == hovered_) return;
  PointerEventData data{p, {}, pressed_};
  // Leave every object that is not an ancestor of the new one, then enter.
  for (GameObject* o = hovered_; o; o = o->parent()) {
    bool shared = false;
    for (GameObject* n = hit; n; n = n->parent()) shared = shared || n == o;
    // Once one ancestor is shared, all those above it are too, so the walk can stop.
    if (shared) break;
    if (usable(o)) send<PointerExitHandler>(o, [&](PointerExitHandler& h) { h.on_pointer_exit(data); });
  }
  std::vector<GameObject*> entering;
  for (GameObject* n = hit; n; n = n->parent()) {
    bool shared = false;
    for (GameObject* o = hovered_; o; o = o->parent()) shared = shared || n == o;
    if (shared) break;
    entering.push_back(n);
  }
  hovered_ = hit;
  // Entering objects were gathered from the inside out, so walking backwards enters parents before
  // children.
  for (auto it = entering.rbegin(); it != entering.rend(); ++it) {
    send<PointerEnterHandler>(*it, [&](PointerEnterHandler& h) { h.on_pointer_enter(data); });
  }
}

void EventSystem::handle_down(Vec2 p, GameObject* hit) {
  held_ = true;
  dragging_ = false;
  // The first move measures its delta from here.
  last_ = p;
  set_hover(hit, p);
  pressed_ = hit;
  press_handler_down_ = handler_object<PointerDownHandler>(hit);
  click_handler_ = handler_object<PointerClickHandler>(hit);
  drag_handler_ = handler_object<DragHandler>(hit);
  // A press on something with neither handler sets this to null, which clears the selection.
  selected_ = press_handler_down_ ? press_handler_down_ : click_handler_;
  PointerEventData data{p, {}, hit};
  send<PointerDownHandler>(press_handler_down_, [&](PointerDownHandler& h) { h.on_pointer_down(data); });
}

void EventSystem::handle_move(Vec2 p, GameObject* hit) {
  set_hover(hit, p);
  if (!held_) return;
  PointerEventData data{p, p - last_, pressed_};
  // Updated before the drag test, so each delta covers one move only.
  last_ = p;
  if (!usable(drag_handler_)) return;
  // Dragging starts at the first move after the press, with no minimum distance, and that move is
  // sent as both begin and drag.
  if (!dragging_) {
    dragging_ = true;
    send<DragHandler>(drag_handler_, [&](DragHandler& h) { h.on_begin_drag(data); });
  }
  send<DragHandler>(drag_handler_, [&](DragHandler& h) { h.on_drag(data); });
}

void EventSystem::handle_up(Vec2 p, GameObject* hit) {
  if (!held_) return;
  held_ = false;
  PointerEventData data{p, p - last_, pressed_};
  // Looked up from the pressed object, not from the hit, so a control gets its release even when
  // the pointer has slid off it.
  GameObject* up_target = handler_object<PointerUpHandler>(pressed_);
  if (usable(up_target)) send<PointerUpHandler>(up_target, [&](PointerUpHandler& h) { h.on_pointer_up(data); });
  // A click needs the release to resolve to the same handler as the press. Going down on a
  // button's label and up on its background still clicks.
  if (usable(click_handler_) && handler_object<PointerClickHandler>(hit) == click_handler_) {
    send<PointerClickHandler>(click_handler_, [&](PointerClickHandler& h) { h.on_pointer_click(data); });
  }
  // Ends only a drag that was begun, and comes after the up and click calls.
  if (dragging_ && usable(drag_handler_)) {
    send<DragHandler>(drag_handler_, [&](DragHandler& h) { h.on_end_drag(data); });
  }
  dragging_ = false;
  pressed_ = press_handler_down_ = click_handler_ = drag_handler_ = nullptr;
}

GameObject* EventSystem::selected() const { return usable(selected_) ? selected_ : nullptr; }

void EventSystem::forget(const GameObject* doomed) {
  for (GameObject** slot : {&pressed_, &press_handler_down_, &click_handler_, &drag_handler_, &hovered_, &selected_}) {
    // Climbs parent links from each kept object, so this must run while the subtree is still
    // attached.
    if (within(*slot, doomed)) *slot = nullptr;
  }
}

void EventSystem::forget(const DestroyedSet& gone) {
  for (GameObject** slot : {&pressed_, &press_handler_down_, &click_handler_, &drag_handler_, &hovered_, &selected_}) {
    // Looks up the kept object alone, not its ancestors, so the set has to list descendants too.
    if (gone.contains(*slot)) *slot = nullptr;
  }
}

void EventSystem::reset() {
  // held_ stays as it is: if the pointer is still down, its release finds no targets and just
  // clears the flag.
  pressed_ = press_handler_down_ = click_handler_ = drag_handler_ = hovered_ = selected_ = nullptr;
  dragging_ = false;
}

}  // namespace engine

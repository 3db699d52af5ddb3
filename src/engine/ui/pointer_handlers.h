#pragma once

#include "engine/core/math.h"

namespace engine {

class GameObject;

/// What a pointer handler is told. Positions in frame units (centre origin, y up).
struct PointerEventData {
  Vec2 position;
  Vec2 delta;                     ///< movement since the last drag event
  GameObject* pressed = nullptr;  ///< the object the pointer went down on
};

// Components implement the handlers they need; an event goes to the first
// handler of its kind on the object under the pointer or its ancestors.
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void on_pointer_down(const PointerEventData& e) = 0;
};
/// Sent to the object the pointer went down on, wherever it comes up.
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void on_pointer_up(const PointerEventData& e) = 0;
};
/// Down and up on the same handler.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void on_pointer_click(const PointerEventData& e) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void on_begin_drag(const PointerEventData&) {}
  virtual void on_drag(const PointerEventData& e) = 0;
  virtual void on_end_drag(const PointerEventData&) {}
};
/// The pointer enters or leaves the object: hovering with a mouse, touching
/// down and lifting with a finger.
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void on_pointer_enter(const PointerEventData& e) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void on_pointer_exit(const PointerEventData& e) = 0;
};

}  // namespace engine

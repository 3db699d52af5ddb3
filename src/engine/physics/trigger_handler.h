#pragma once

#include <string_view>

namespace engine {

class BoxCollider2D;
class GameObject;

/// What a component is told about a touch between two trigger boxes.
struct TriggerContact {
  /// The object whose box touches ours; null in an end when that object no
  /// longer exists (it was destroyed since the touch was recorded).
  GameObject* other = nullptr;
  /// The other object's tag as it was when the touch was recorded.
  std::string_view other_tag;
  /// Our own box that the touch is about.
  BoxCollider2D* collider = nullptr;

  bool other_is(std::string_view tag) const { return other_tag == tag; }
};

/// Components implement the handlers they need. Touches are recorded while
/// the physics world steps and delivered after the step, to the components of
/// both objects: a begin in the step two boxes start to touch, a stay in every
/// step they touch (the first included, after its begin), an end in the step
/// they part or when either box is switched off, hidden or destroyed. Begins
/// and stays reach enabled components of shown objects; an end reaches every
/// handler of an object that still exists, shown or not, so it can forget the
/// other. A handler may switch boxes off, hide, show, create or destroy
/// objects (destruction waits for the end of the frame as always): the touch
/// being delivered still reaches both objects, later begins and stays of a box
/// switched off are dropped, and its end follows in the same delivery.
class TriggerHandler {
 public:
  virtual ~TriggerHandler() = default;
  virtual void on_trigger_begin(const TriggerContact&) {}
  virtual void on_trigger_stay(const TriggerContact&) {}
  virtual void on_trigger_end(const TriggerContact&) {}
};

}  // namespace engine

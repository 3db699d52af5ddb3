#include "game/sea/sea_pad.h"

#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/placement.h"
#include "engine/render/scene_drawer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_handlers.h"
#include "game/sea/sea_movement.h"

namespace game {

namespace {

using engine::PadButton;

/// The d-pad, as the arrow keys.
struct DpadStep {
  PadButton button;
  engine::Vec2 direction;
};
constexpr DpadStep kDpad[] = {{PadButton::dpad_left, {-1, 0}},
                              {PadButton::dpad_right, {1, 0}},
                              {PadButton::dpad_up, {0, 1}},
                              {PadButton::dpad_down, {0, -1}}};

/// The consumable buttons by the pad button that presses them.
struct ItemStep {
  PadButton button;
  engine::Button* sea_pad::*target;
};
constexpr ItemStep kItems[] = {{PadButton::left_shoulder, &sea_pad::net_button},
                               {PadButton::right_shoulder, &sea_pad::boost_button},
                               {PadButton::right_trigger, &sea_pad::double_button}};

constexpr PadButton kCatch = PadButton::south;
constexpr PadButton kStaminaItem = PadButton::north;

/// What a finger on the object's centre tells its handlers.
engine::PointerEventData touch_on(engine::GameObject& object) {
  return {engine::SceneDrawer::frame_position_of(object), {}, &object};
}

/// Sends to every enabled handler of kind H on an object that is shown, as
/// the event system does for a finger.
template <class H, class Fn>
void send(engine::GameObject* object, Fn&& fn) {
  if (!engine::is_shown(object)) return;
  // Copy first: a handler may change the object's components.
  std::vector<H*> handlers;
  for (const auto& c : object->components()) {
    if (auto* h = dynamic_cast<H*>(c.get()); h && c->is_active_and_enabled()) handlers.push_back(h);
  }
  for (H* h : handlers) fn(*h);
}

/// A tap on a button: refused, as a finger's is, while it is disabled or hidden.
void tap(engine::Button* button) {
  if (button) button->on_pointer_click(touch_on(button->game_object()));
}

}  // namespace

void sea_pad::describe(engine::TypeBuilder<sea_pad>& t) {
  t.field("movement", &sea_pad::movement)
      .field("catch_button", &sea_pad::catch_button)
      .field("net_button", &sea_pad::net_button)
      .field("boost_button", &sea_pad::boost_button)
      .field("double_button", &sea_pad::double_button)
      .field("stamina_button", &sea_pad::stamina_button)
      .field("stamina_lock", &sea_pad::stamina_lock)
      .field("block_touch", &sea_pad::block_touch);
}

bool sea_pad::paused() const { return engine::is_shown(block_touch); }

bool sea_pad::finger_on(const engine::GameObject* object) const {
  return object && engine().input().pointer_held() && engine().events().selected() == object;
}

void sea_pad::update(float dt) {
  const engine::Input& input = engine().input();
  // The time-over panel is itself a pause; and a release always follows its
  // press, as a finger's does, whatever opened in between.
  use_stamina_item(input);
  release_catch(input);
  if (paused()) {
    // The steering rests while paused; a stick still held steers again after.
    stick_out_ = false;
    return;
  }
  steer(input, dt);
  press_catch(input);
  press_items(input);
}

void sea_pad::steer(const engine::Input& input, float dt) {
  if (!movement || !movement->rect_joystick) return;
  const engine::Vec2 stick = input.pad_stick(engine::PadStick::left);
  const bool stick_out = stick.x != 0 || stick.y != 0;
  const bool stick_came_back = std::exchange(stick_out_, stick_out) && !stick_out;
  // A finger on the joystick steers alone, and rests it when it lifts.
  if (finger_on(&movement->game_object())) return;
  if (stick_out) {
    movement->steer(stick * movement->handle_travel());
    return;
  }
  bool dpad_held = false, dpad_released = false;
  for (const auto& d : kDpad) {
    dpad_released = dpad_released || input.pad_released(d.button);
    if (!input.pad_held(d.button)) continue;
    dpad_held = true;
    movement->push_handle(d.direction, dt);
  }
  if (dpad_held) {
    movement->steer(engine::anchored_position(*movement->rect_joystick));
  } else if ((stick_came_back || dpad_released) && !movement->steering_key_held()) {
    movement->rest();
  }
}

void sea_pad::press_catch(const engine::Input& input) {
  if (!input.pad_pressed(kCatch) || catch_held_ || !catch_button || finger_on(catch_button)) return;
  catch_held_ = engine::is_shown(catch_button);
  const engine::PointerEventData touch = touch_on(*catch_button);
  send<engine::PointerDownHandler>(catch_button, [&](engine::PointerDownHandler& h) { h.on_pointer_down(touch); });
}

void sea_pad::release_catch(const engine::Input& input) {
  if (!catch_held_ || input.pad_held(kCatch)) return;
  catch_held_ = false;
  if (!catch_button) return;
  const engine::PointerEventData touch = touch_on(*catch_button);
  send<engine::PointerUpHandler>(catch_button, [&](engine::PointerUpHandler& h) { h.on_pointer_up(touch); });
}

void sea_pad::press_items(const engine::Input& input) {
  for (const auto& item : kItems) {
    if (input.pad_pressed(item.button)) tap(this->*item.target);
  }
}

void sea_pad::use_stamina_item(const engine::Input& input) {
  // Under its lock cover (no items) the button is out of reach.
  if (input.pad_pressed(kStaminaItem) && !engine::is_shown(stamina_lock)) tap(stamina_button);
}

}  // namespace game

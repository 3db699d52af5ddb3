/*
 * Turns a drag, held keys or outside calls into an offset of the joystick's handle, and that
 * offset into a force on the diver. Both on_drag and steer place the handle, put its offset in
 * value and call direction_and_facing, which makes value a unit vector and stores the push in
 * move_position. Each frame update rests the joystick or reads the keys, applies move_position to
 * the body and then holds the diver in her level's box. start must run first, since it copies the
 * radius, speed, level and corners used here. The boost changes only that copied speed.
 */
#include "game/sea/sea_movement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/placement.h"
#include "engine/render/scene_drawer.h"
#include "engine/save/pref_store.h"
#include "game/sea/zone_bounds.h"
#include "game/state/Zuraviz.h"
#include "game/state/volume_settings.h"

namespace game {

namespace {

/// The force on the diver is this many times the steering vector.
constexpr float kForcePerSteer = 100;
/// Keys move the handle this far per second.
constexpr float kKeyHandleSpeed = 100;
/// The handle travels half the base's radius.
constexpr float kHandleTravel = 0.5f;
/// Leaning into a swim: degrees per unit of the direction's y.
constexpr float kLeanDegrees = 30;
// Compared with the x of a unit vector, so the diver faces front only within about 17 degrees of
// straight up or down, or when there is no direction.
constexpr double kSideways = 0.3;
/// The diver keeps this far from the box's sides and from its top and bottom.
constexpr float kSideMargin = 50;
constexpr float kDepthMargin = 80;
constexpr float kBoostFactor = 2;
constexpr double kBoostSeconds = 5;
constexpr float kDirectionEpsilon = 0.00001f;

/// The steering keys, each arrow steering as the letter beside it does.
struct KeyStep {
  engine::Key key;
  engine::Key arrow;
  engine::Vec2 direction;
};
constexpr KeyStep kKeys[] = {{engine::Key::a, engine::Key::left, {-1, 0}},
                             {engine::Key::d, engine::Key::right, {1, 0}},
                             {engine::Key::w, engine::Key::up, {0, 1}},
                             {engine::Key::s, engine::Key::down, {0, -1}}};

float length(engine::Vec2 v) { return std::hypot(v.x, v.y); }

// Shortens v to max and keeps its direction: (30, 40) with max 25 becomes (15, 20).
engine::Vec2 clamp_length(engine::Vec2 v, float max) {
  const float l = length(v);
  return l > max ? v * (max / l) : v;
}

}  // namespace

void sea_movement::describe(engine::TypeBuilder<sea_movement>& t) {
  t.field("rect_background", &sea_movement::rect_background)
      .field("rect_joystick", &sea_movement::rect_joystick)
      .field("rect_screen", &sea_movement::rect_screen)
      .field("player", &sea_movement::player)
      .field("block_touch", &sea_movement::block_touch)
      .field("boost_effect", &sea_movement::boost_effect)
      .field("player_render", &sea_movement::player_render)
      .field("front_sprite", &sea_movement::front_sprite)
      .field("bound1", &sea_movement::bound1)
      .field("bound2", &sea_movement::bound2)
      .field("bound3", &sea_movement::bound3)
      .field("zuraviz_anim", &sea_movement::zuraviz_anim)
      .field("boost_sound", &sea_movement::boost_sound)
      .op("item_boost", &sea_movement::item_boost);
}

bool sea_movement::paused() const { return engine::is_shown(block_touch); }

void sea_movement::start() {
  if (player_render) player_render->sprite = front_sprite;
  radius = rect_background ? 0.5f * rect_background->rect_size().x : 0;
  speed = Zuraviz::moving_speed;
  level = Zuraviz::level;
  collider_corners(bound1, min_bound1, max_bound1);
  collider_corners(bound2, min_bound2, max_bound2);
  collider_corners(bound3, min_bound3, max_bound3);
  if (zuraviz_anim) {
    for (const char* p : {"is_moving", "front", "right", "left"}) zuraviz_anim->set_bool(p, false);
  }
  engine::set_shown(boost_effect, false);
  set_volume(stored_volumes(engine().prefs()).effects, {boost_sound});
}

// Clears the push only: the body's velocity is not touched, and value keeps the last direction.
void sea_movement::rest() {
  if (rect_joystick) rect_joystick->transform().local_position = {};
  move_position = {};
  if (player_render) player_render->sprite = front_sprite;
  if (player) player->transform().rotation = 0;
  if (zuraviz_anim) zuraviz_anim->set_bool("is_moving", false);
}

void sea_movement::on_drag(const engine::PointerEventData& e) {
  if (!rect_screen || !rect_background || !rect_joystick) return;
  // The pointer in the base's anchor space: rect_screen's local point, moved
  // to its corner and then to the base's anchor.
  engine::Vec2 p = engine::SceneDrawer::frame_to_local(*rect_screen, e.position);
  // A NaN would slip through clamp_length, whose comparison is then false, and reach the force.
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) p = {};
  const engine::Vec2 size = rect_screen->rect_size();
  p = p + rect_screen->transform().pivot * size - rect_background->transform().anchor_max * size;
  value = clamp_length(p - engine::anchored_position(*rect_background), kHandleTravel * radius);
  // The handle must move before the next call, which measures its world distance from the base.
  rect_joystick->transform().local_position = {value.x, value.y, 0};
  direction_and_facing();
}

void sea_movement::direction_and_facing() {
  if (rect_background && rect_joystick && radius > 0) {
    // Full travel is half the radius, so doubling the ratio gives 1 there: with radius 100 and no
    // scaling, a handle 25 out gives 0.5.
    distance = length(engine::world_position(*rect_background) - engine::world_position(*rect_joystick)) / radius * 2;
  }
  const float l = length(value);
  value = l > kDirectionEpsilon ? value * (1 / l) : engine::Vec2{};
  // With speed 3, distance 0.5 and direction (1, 0) this is 1.5 along x, which update turns into a
  // force of 150.
  move_position = {value.x * speed * distance, value.y * speed * distance, 0};
  if (!zuraviz_anim) return;
  zuraviz_anim->set_bool("is_moving", true);
  const double x = value.x;
  float lean = 0;
  bool right = false, left = false;
  // The lean is mirrored between the sides: (0.8, 0.6) gives 18 degrees and (-0.8, 0.6) gives -18.
  // Facing front leaves it at 0.
  if (x > kSideways) {
    lean = value.y * kLeanDegrees;
    right = true;
  } else if (x < -kSideways) {
    lean = value.y * -kLeanDegrees;
    left = true;
  }
  // Exactly +-0.3 cannot come out of a float, so the three cases cover all.
  if (player) player->transform().rotation = lean;
  zuraviz_anim->set_bool("front", !right && !left);
  zuraviz_anim->set_bool("right", right);
  zuraviz_anim->set_bool("left", left);
}

// Sets no limit itself: the caller follows with steer, which pulls the handle back within its
// travel and works out the push. A dt of 0.02 moves it 2 units.
void sea_movement::push_handle(engine::Vec2 direction, float dt) {
  if (rect_joystick) engine::translate_self(*rect_joystick, direction * (kKeyHandleSpeed * dt));
}

void sea_movement::steer(engine::Vec2 offset) {
  if (!rect_joystick) return;
  const engine::Vec2 handle = clamp_length(offset, handle_travel());
  engine::set_anchored_position(*rect_joystick, handle);
  value = handle;
  direction_and_facing();
}

float sea_movement::handle_travel() const { return kHandleTravel * radius; }

bool sea_movement::steering_key_held() const {
  const engine::Input& input = engine().input();
  return std::any_of(std::begin(kKeys), std::end(kKeys),
                     [&](const KeyStep& k) { return input.key_held(k.key) || input.key_held(k.arrow); });
}

void sea_movement::keyboard_move(float dt) {
  if (!rect_joystick) return;
  const engine::Input& input = engine().input();
  bool released = false, held = false;
  for (const auto& k : kKeys) {
    released = released || input.key_released(k.key) || input.key_released(k.arrow);
    if (!input.key_held(k.key) && !input.key_held(k.arrow)) continue;
    held = true;
    if (zuraviz_anim) zuraviz_anim->set_bool("is_moving", true);
    push_handle(k.direction, dt);
  }
  // Runs even with no key held, so a handle left out by a drag keeps pushing, and a changed speed
  // reaches move_position without new input.
  steer(engine::anchored_position(*rect_joystick));
  // Letting go of one key while another is held keeps the diver swimming. This comes after steer,
  // which would switch is_moving on again.
  if (released && !held) rest();
}

void sea_movement::update(float dt) {
  // Resting on each paused frame also wipes a push that a drag set during the pause, before the
  // force below is added.
  if (paused()) {
    rest();
  } else {
    keyboard_move(dt);
  }
  if (auto* body = player ? player->get_component<engine::Rigidbody2D>() : nullptr) {
    body->add_force({kForcePerSteer * move_position.x, kForcePerSteer * move_position.y});
  }
  keep_in_box();
}

// With a box from -300 to 300 in depth, y is held between -220 and 220. A level other than 1 to 3
// leaves the position alone.
void sea_movement::keep_in_box() {
  if (!player) return;
  const engine::Vec3* min = nullptr;
  const engine::Vec3* max = nullptr;
  float* clamped = nullptr;
  switch (level) {
    case 1:
      min = &min_bound1, max = &max_bound1, clamped = &clamped_1;
      break;
    case 2:
      min = &min_bound2, max = &max_bound2, clamped = &clamped_2;
      break;
    case 3:
      min = &min_bound3, max = &max_bound3, clamped = &clamped_3;
      break;
    default:
      return;
  }
  const engine::Vec2 p = engine::world_position(*player);
  // The sides always come from the first box; the depth from the level's.
  clamped_length = clamp_to_zone(p.x, min_bound1.x + kSideMargin, max_bound1.x - kSideMargin);
  *clamped = clamp_to_zone(p.y, min->y + kDepthMargin, max->y - kDepthMargin);
  engine::set_world_position(*player, {clamped_length, *clamped});
}

void sea_movement::item_boost() {
  int& items = Zuraviz::item_inven[Zuraviz::boost];
  if (items < 1) return;
  items -= 1;
  start_routine(start_boost());
}

engine::Routine sea_movement::start_boost() {
  if (boost_sound) boost_sound->play_once();
  const float before = speed;
  speed = kBoostFactor * speed;
  engine::set_shown(boost_effect, true);
  co_await wait(static_cast<float>(kBoostSeconds));
  engine::set_shown(boost_effect, false);
  speed = before;
}

engine::Routine sea_movement::wait(float delay) {
  // The pause is passed as a function, not a value, so that one beginning during the wait can be
  // seen too.
  return engine::wait_unpaused(delay, [this] { return paused(); });
}

}  // namespace game

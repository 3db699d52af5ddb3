/*
 * Swims a creature from side to side and reports its contacts to sea_catch. Each frame update
 * derives the speed from the creature's kind, mirrors the picture to its heading and moves it
 * unless the dive is paused. The trigger handlers flip the heading at markers, switch the
 * animator's "collided" flag and fill the shared target and targets that the catch works from.
 */
#include "game/sea/sea_spots.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/placement.h"
#include "game/sea/sea_catch.h"
#include "game/state/Zuraviz.h"

namespace game {

namespace {
// Swimming speeds follow the diver's base speed (never the boost).
constexpr float kShrimpDivisor = 7;
constexpr float kJellyfishDivisor = 6;
constexpr float kOctopusDivisor = 5;
constexpr float kTurtleFactor = 0.25f;
constexpr const char* kCollided = "collided";
}  // namespace

void sea_spots::describe(engine::TypeBuilder<sea_spots>& t) {
  describe_templates(t);
  t.field("item_speed", &sea_spots::item_speed)
      .field("move_right", &sea_spots::move_right)
      .field("block_touch", &sea_spots::block_touch);
}

void sea_spots::start() {
  sea_item = in_resource_order();
  move_right = engine().random().range(0.0f, 1.0f) > 0.5f;
  targeted = false;
}

namespace {
// Kinds are matched by the template object's name; a missing template or item matches nothing.
bool is_kind(const game::sea_item* own, const game::sea_item* kind) {
  return kind && own && own->item_name == kind->game_object().name();
}
}  // namespace

void sea_spots::update(float) {
  const auto* own = game_object().get_component<game::sea_item>();
  // Read anew each frame. A base of 42 gives shrimp 6, jellyfish 7, octopus 8.4 and turtle 10.5,
  // each a step per frame, since the frame time is not used.
  const float base = Zuraviz::moving_speed;
  if (is_kind(own, shrimp)) item_speed = base / kShrimpDivisor;
  if (is_kind(own, jellyfish)) item_speed = base / kJellyfishDivisor;
  if (is_kind(own, octopus)) item_speed = base / kOctopusDivisor;
  if (is_kind(own, turtle)) item_speed = base * kTurtleFactor;
  // Must follow the kinds' speeds, which would otherwise overwrite the stop.
  if (targeted) item_speed = 0;

  const bool swims = own && own->moving && game_object().active_in_hierarchy() && !engine::is_shown(block_touch);
  game_object().transform().local_scale = {move_right ? -kScale : kScale, kScale, 0};
  if (swims) engine::translate_self(game_object(), {move_right ? item_speed : -item_speed, 0});
}

void sea_spots::set_collided(bool on) {
  if (auto* anim = game_object().get_component<engine::Animator>()) anim->set_bool(kCollided, on);
}

void sea_spots::on_trigger_begin(const engine::TriggerContact& c) {
  if (c.other_is("net")) sea_catch::targets.push_back(&game_object());
  if (c.other_is("turn")) move_right = !move_right;
}

void sea_spots::on_trigger_stay(const engine::TriggerContact& c) {
  if (c.other_is("zuraviz")) {
    set_collided(true);
    sea_catch::target = &game_object();
  }
  if (c.other_is("net")) set_collided(true);
}

void sea_spots::on_trigger_end(const engine::TriggerContact& c) {
  if (c.other_is("zuraviz")) {
    set_collided(false);
    // Clears the target whichever creature it held; another one still touching the diver sets
    // itself again in its next on_trigger_stay.
    sea_catch::target = nullptr;
    targeted = false;
  }
  if (c.other_is("net")) {
    set_collided(false);
    targeted = false;
  }
}

}  // namespace game

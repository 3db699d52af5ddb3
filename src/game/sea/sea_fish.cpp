/*
 * Each frame applies the current direction to both the fish's scale and its step, so a marker
 * contact shows at the next update.
 */
#include "game/sea/sea_fish.h"

#include "engine/core/game_object.h"
#include "engine/core/placement.h"

namespace game {

void sea_fish::update(float) {
  auto& t = game_object().transform();
  t.local_scale = {move_right ? scale : -scale, scale, 1};
  engine::translate_self(game_object(), {move_right ? speed : -speed, 0});
}

void sea_fish::on_trigger_begin(const engine::TriggerContact& c) {
  if (c.other_is("turn_fish")) move_right = !move_right;
}

}  // namespace game

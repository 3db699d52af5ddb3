/*
 * Steps the ball by a fixed amount per frame while the gauge is shown; a marker contact reverses
 * it.
 */
#include "game/sea/sea_gagebar.h"

#include "engine/core/game_object.h"
#include "engine/core/placement.h"

namespace game {

namespace {
constexpr float kBallSpeed = 7.5f;
}  // namespace

// Replaces any earlier ball_speed, which describe does not expose as a field.
void sea_gagebar::start() { ball_speed = kBallSpeed; }

void sea_gagebar::update(float) {
  if (!engine::is_shown(gagebar)) return;
  engine::translate_self(game_object(), {move_right ? ball_speed : -ball_speed, 0});
}

void sea_gagebar::on_trigger_begin(const engine::TriggerContact& c) {
  if (c.other_is("turn_ball")) move_right = !move_right;
}

}  // namespace game

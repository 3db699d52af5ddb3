#include "game/quest/hilight_pulse.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"

namespace game {

void hilight_pulse::describe(engine::TypeBuilder<hilight_pulse>& t) {
  t.field("amplitude", &hilight_pulse::amplitude).field("period", &hilight_pulse::period);
}

void hilight_pulse::on_enable() {
  time_ = 0;
  game_object().transform().local_scale = {1, 1, 1};
}

void hilight_pulse::update(float dt) {
  if (period <= 0) return;
  time_ = std::fmod(time_ + dt, period);
  // A raised sine: from rest up to 1 + amplitude and back within one period.
  const float s = 1 + amplitude * 0.5f * (1 - std::cos(2 * std::numbers::pi_v<float> * time_ / period));
  game_object().transform().local_scale = {s, s, 1};
}

}  // namespace game

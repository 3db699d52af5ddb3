/*
 * Keeps the shared player state's reset values and draws the stamina number and heart from it. The
 * state is static, so a change made anywhere shows at the next update of a display.
 */
#include "game/state/Zuraviz.h"

#include <cmath>
#include <string>

#include "engine/core/saturating.h"

namespace game {

void Zuraviz::reset_statics() {
  money = debt = diving_time = day = level = payed = interest = coin_time = 0;
  limit_day = 30;
  hp = moving_speed = 0;
  todayState = TodayState::day;
  sea_item_number.fill(0);
  farm_item_number.fill(0);
  item_inven.fill(0);
}

void Zuraviz::describe(engine::TypeBuilder<Zuraviz>& t) {
  t.field("hp_text", &Zuraviz::hp_text)
      .field("hp_bg", &Zuraviz::hp_bg)
      .field("hp100", &Zuraviz::hp100)
      .field("hp80", &Zuraviz::hp80)
      .field("hp60", &Zuraviz::hp60)
      .field("hp40", &Zuraviz::hp40)
      .field("hp20", &Zuraviz::hp20)
      .field("hp0", &Zuraviz::hp0);
}

namespace {
/// Stamina rounded up; any float, however it got there, gives a number.
std::string stamina_text(float h) { return std::to_string(engine::saturate_cast<long long>(std::ceil(h))); }
}  // namespace

void Zuraviz::start() {
  if (hp_text) hp_text->text = stamina_text(hp);
}

// The limits lie midway between the pictures, so stamina goes to the nearest one: 70 shows hp80,
// 69 shows hp60.
const engine::Sprite& Zuraviz::heart_for(float h) const {
  if (h >= 90) return hp100;
  if (h >= 70) return hp80;
  if (h >= 50) return hp60;
  if (h >= 30) return hp40;
  if (h >= 10) return hp20;
  return hp0;
}

void Zuraviz::update(float) {
  // Writes the floor back to the shared value before drawing, so later readers see 0 too.
  if (hp <= 0) hp = 0;
  if (hp_text) hp_text->text = stamina_text(hp);
  if (hp_bg) hp_bg->sprite = heart_for(hp);
}

}  // namespace game

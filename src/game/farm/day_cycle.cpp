/*
 * Moves the shared game state on to the next day and judges from day and debt how the game stands.
 */
#include "game/farm/day_cycle.h"

#include "engine/core/saturating.h"
#include "engine/save/pref_store.h"
#include "game/state/Zuraviz.h"
#include "game/state/player_save.h"

namespace game {

void advance_day(engine::PrefStore& store) {
  store.set_int(keys::quest_ready, 1);
  Zuraviz::hp = kFullStamina;
  Zuraviz::todayState = Zuraviz::TodayState::day;
  Zuraviz::day = engine::saturating_add(Zuraviz::day, 1);
}

Ending ending_after_remittance(int day, int limit_day, int debt) {
  // Tested before the day, so a debt cleared on the last day still ends happily.
  if (debt == 0) return Ending::happy;
  if (day >= limit_day && debt > 0) return Ending::bad;
  return Ending::none;
}

}  // namespace game

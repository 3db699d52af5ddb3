/*
 * Turns an equipment level into the player value it gives and holds stored levels to the ladder;
 * the static asserts stop the build if the ladder's ends and the load ranges drift apart.
 */
#include "game/store/equipment_ladder.h"

#include <algorithm>

#include "game/state/Zuraviz.h"
#include "game/state/player_save.h"

namespace game {

// A loaded value is held to what the ladder can give, so the two must agree.
static_assert(kSuitDepth.front() == ranges::level.lowest && kSuitDepth.back() == ranges::level.highest);
// Goggle values fall as the level rises (12, 10, 8), so here the last entry is the lowest.
static_assert(kGoggleCoinTime.back() == ranges::coin_time.lowest &&
              kGoggleCoinTime.front() == ranges::coin_time.highest);
static_assert(kFlipperSpeed.front() == ranges::moving_speed.lowest &&
              kFlipperSpeed.back() == ranges::moving_speed.highest);

void apply_equipment_level(Equipment piece, int level) {
  if (level < 0 || level > kTopEquipmentLevel) return;
  const auto i = static_cast<std::size_t>(level);
  switch (piece) {
    case Equipment::suit: Zuraviz::level = kSuitDepth[i]; break;
    case Equipment::goggle: Zuraviz::coin_time = kGoggleCoinTime[i]; break;
    case Equipment::flipper: Zuraviz::moving_speed = kFlipperSpeed[i]; break;
  }
}

int clamp_equipment_level(int level) { return std::clamp(level, 0, kTopEquipmentLevel); }

}  // namespace game

#include "game/store/equipment_ladder.h"

#include <algorithm>

#include "game/state/Zuraviz.h"

namespace game {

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

/*
 * Numbers only the active children: with 3 columns, the fifth one shown has placed = 4 and lands
 * in row 1, column 1.
 */
#include "game/store/row_grid.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace game {

void row_grid::arrange() {
  // A column count of zero would otherwise divide by zero below.
  const int per_row = std::max(1, columns);
  int placed = 0;
  for (const auto& child : game_object().children()) {
    if (!child->active_self()) continue;
    engine::Vec3& p = child->transform().local_position;
    p.x = first.x + cell.x * static_cast<float>(placed % per_row);
    p.y = first.y - cell.y * static_cast<float>(placed / per_row);
    ++placed;
  }
}

}  // namespace game

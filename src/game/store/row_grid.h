#pragma once

#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace game {

/// Lays the shown children of its object out in a grid, row by row in child
/// order, so a list with hidden rows has no gaps. Cell (0, 0) is centred at
/// `first`; columns step right by `cell.x`, rows down by `cell.y`.
class row_grid : public engine::Component {
 public:
  int columns = 1;
  engine::Vec2 cell{100, 100};
  engine::Vec2 first;

  static void describe(engine::TypeBuilder<row_grid>& t) {
    t.field("columns", &row_grid::columns).field("cell", &row_grid::cell).field("first", &row_grid::first);
  }
  void on_enable() override { arrange(); }
  void update(float) override { arrange(); }

  /// Places the shown children now.
  void arrange();
};

}  // namespace game

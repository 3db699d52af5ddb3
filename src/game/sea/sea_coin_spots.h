#pragma once

#include "engine/core/type_registry.h"

namespace game {

/// Marks a point from which coins fall; the spawner lists these points.
class sea_coin_spots : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<sea_coin_spots>&) {}
};

}  // namespace game

#pragma once

#include "engine/core/type_registry.h"

namespace game {

/// The way back from the village places that are still simple scenes.
class return_to_farm : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<return_to_farm>& t) { t.op("go_farm", &return_to_farm::go_farm); }
  void go_farm();
};

}  // namespace game

#pragma once

#include "engine/core/type_registry.h"

namespace game {

/// The store's equipment page: suit, goggles and flippers, each at level 0 to 2.
/// The three levels are shared with the quests, which read them for the
/// equipment quests; they hold the saved levels once the store was visited.
class equipment_upgrade : public engine::Component {
 public:
  static inline int my_suit = 0;
  static inline int my_goggle = 0;
  static inline int my_flipper = 0;
};

}  // namespace game

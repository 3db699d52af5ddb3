#pragma once

#include <vector>

#include "engine/core/type_registry.h"
#include "game/state/sea_item.h"

namespace game {

/// The nine creature records a dive component is wired to, one field each,
/// and `sea_item`, the same nine in resource order once the scene starts.
struct creature_templates {
  std::vector<game::sea_item*> sea_item;
  game::sea_item* shell = nullptr;
  game::sea_item* seaweed = nullptr;
  game::sea_item* starfish = nullptr;
  game::sea_item* shrimp = nullptr;
  game::sea_item* jellyfish = nullptr;
  game::sea_item* crab = nullptr;
  game::sea_item* octopus = nullptr;
  game::sea_item* abalone = nullptr;
  game::sea_item* turtle = nullptr;

  /// The nine fields in resource order (null where one is not wired).
  std::vector<game::sea_item*> in_resource_order() const {
    return {shell, seaweed, starfish, shrimp, jellyfish, crab, octopus, abalone, turtle};
  }

  /// Declares the ten fields on a component type built on these.
  template <class T>
  static void describe_templates(engine::TypeBuilder<T>& t) {
    // The list is built from the nine when the scene starts; declared so it is cleared with them.
    t.field("sea_item", &creature_templates::sea_item)
        .field("shell", &creature_templates::shell)
        .field("seaweed", &creature_templates::seaweed)
        .field("starfish", &creature_templates::starfish)
        .field("shrimp", &creature_templates::shrimp)
        .field("jellyfish", &creature_templates::jellyfish)
        .field("crab", &creature_templates::crab)
        .field("octopus", &creature_templates::octopus)
        .field("abalone", &creature_templates::abalone)
        .field("turtle", &creature_templates::turtle);
  }
};

}  // namespace game

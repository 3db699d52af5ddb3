#pragma once

#include <vector>

#include "engine/core/type_registry.h"
#include "engine/ui/text.h"

namespace engine {
class GameObject;
}

namespace game {

/// One consumable row of the buy panel: its price and its buy button, usable
/// or greyed (exactly one of the two shows). Scene data only.
class store_item_info : public engine::Component {
 public:
  int price = 0;
  engine::GameObject* enable_btn = nullptr;
  engine::GameObject* disable_btn = nullptr;
  /// The row's price labels; the first two are written.
  std::vector<engine::Text*> price_text;

  static void describe(engine::TypeBuilder<store_item_info>& t) {
    t.field("price", &store_item_info::price)
        .field("enable_btn", &store_item_info::enable_btn)
        .field("disable_btn", &store_item_info::disable_btn)
        .field("price_text", &store_item_info::price_text);
  }
};

}  // namespace game

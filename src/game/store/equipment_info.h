#pragma once

#include "engine/core/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

/// One level of one piece of equipment: its information panel, the price of
/// the upgrade from this level to the next, and its name label, shown only
/// while it is the current level. Scene data only.
class equipment_info : public engine::Component {
 public:
  engine::Image* equipment_info_obj = nullptr;
  int next_upgrade_price = 0;
  engine::Text* equip_name = nullptr;

  static void describe(engine::TypeBuilder<equipment_info>& t) {
    t.field("equipment_info_obj", &equipment_info::equipment_info_obj)
        .field("next_upgrade_price", &equipment_info::next_upgrade_price)
        .field("equip_name", &equipment_info::equip_name);
  }
};

}  // namespace game

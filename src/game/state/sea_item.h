#pragma once

#include <string>

#include "engine/core/type_registry.h"
#include "engine/ui/image.h"

namespace game {

/// The record of one resource: farming time and price, spawn weights,
/// swimming flag, catch difficulty, names and animation. Pure scene data.
class sea_item : public engine::Component {
 public:
  int raw_price = 0;
  int farm_price = 0;
  int farm_time = 0;
  int number = 0;
  std::string item_name;
  std::string item_name_kor;
  engine::Image* chosen_mark = nullptr;
  float sea1_prob = 0;
  float sea2_prob = 0;
  float sea3_prob = 0;
  bool moving = false;
  int difficulty = 1;
  std::string anim;  ///< animation controller name

  static void describe(engine::TypeBuilder<sea_item>& t) {
    t.field("raw_price", &sea_item::raw_price)
        .field("farm_price", &sea_item::farm_price)
        .field("farm_time", &sea_item::farm_time)
        .field("number", &sea_item::number)
        .field("item_name", &sea_item::item_name)
        .field("item_name_kor", &sea_item::item_name_kor)
        .field("chosen_mark", &sea_item::chosen_mark)
        .field("sea1_prob", &sea_item::sea1_prob)
        .field("sea2_prob", &sea_item::sea2_prob)
        .field("sea3_prob", &sea_item::sea3_prob)
        .field("moving", &sea_item::moving)
        .field("difficulty", &sea_item::difficulty)
        .field("anim", &sea_item::anim);
  }
};

}  // namespace game

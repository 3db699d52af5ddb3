#pragma once

#include "engine/core/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

/// On each consumable button of the dive ("net_active", "boost_active",
/// "double_active", by the object's name): shows the items left, disables the
/// button with none left, and after each use disables it for a cooldown of
/// dive time whose progress fills one or two images.
class sea_itemcool : public engine::Component {
 public:
  engine::Image* image = nullptr;
  engine::Image* image2 = nullptr;
  engine::Image* block_touch = nullptr;
  engine::Button* button = nullptr;
  engine::Text* text = nullptr;
  float coolTime = 10;
  bool isClicked = false;
  float leftTime = 0;

  static void describe(engine::TypeBuilder<sea_itemcool>& t) {
    t.field("image", &sea_itemcool::image)
        .field("image2", &sea_itemcool::image2)
        .field("block_touch", &sea_itemcool::block_touch)
        .field("button", &sea_itemcool::button)
        .field("text", &sea_itemcool::text)
        .field("coolTime", &sea_itemcool::coolTime)
        .op("StartCoolTime", &sea_itemcool::StartCoolTime);
  }
  void update(float dt) override;
  void StartCoolTime();
};

}  // namespace game

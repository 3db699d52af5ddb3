#include "game/sea/sea_itemcool.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "game/state/Zuraviz.h"

namespace game {

namespace {
/// The consumable a button stands for, by its object's name; -1 for none.
int slot_of(std::string_view name) {
  if (name == "net_active") return Zuraviz::net;
  if (name == "boost_active") return Zuraviz::boost;
  if (name == "double_active") return Zuraviz::double_item;
  return -1;
}
}  // namespace

void sea_itemcool::StartCoolTime() {
  isClicked = true;
  leftTime = coolTime;
  if (button) button->set_interactable(false);
}

void sea_itemcool::update(float dt) {
  if (isClicked && leftTime > 0) {
    if (!engine::is_shown(block_touch)) leftTime -= dt;
    // Landing exactly on 0 ends the cooldown too, or the button would stay off.
    if (leftTime <= 0) {
      leftTime = 0;
      if (button) button->set_interactable(true);
    }
    const float fill = coolTime > 0 ? 1 - leftTime / coolTime : 1;
    for (engine::Image* i : {image, image2}) {
      if (i) i->fill_amount = fill;
    }
  }
  const int slot = slot_of(game_object().name());
  if (slot < 0) return;
  const int count = Zuraviz::item_inven[static_cast<std::size_t>(slot)];
  // A damaged negative count shows as 0.
  if (text) text->text = std::to_string(std::max(0, count));
  if (count <= 0 && button) button->set_interactable(false);
  if (image) image->set_enabled(count > 0);
}

}  // namespace game

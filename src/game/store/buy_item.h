#pragma once

#include <vector>

#include "engine/audio/sound_source.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"

namespace engine {
class GameObject;
}

namespace game {

class store_item_info;

/// The consumables page of the buy panel: net, boost, double item and
/// stamina item, one unit a purchase, each saved at once. A buy button is
/// usable only while the money covers its price.
class buy_item : public engine::Component {
 public:
  std::vector<store_item_info*> store_items;  ///< index = consumable slot
  std::vector<engine::Text*> inven_text;      ///< count held, index = slot
  engine::Text* Zuraviz_money = nullptr;
  engine::GameObject* equip_ui = nullptr;
  engine::GameObject* item_ui = nullptr;
  engine::GameObject* return_ui = nullptr;
  engine::SoundSource* buy_click_sound = nullptr;
  engine::SoundSource* other_click = nullptr;
  std::vector<engine::GameObject*> item_info;  ///< description panel, index = slot

  static void describe(engine::TypeBuilder<buy_item>& t);
  void awake() override;
  void update(float dt) override;

  void buy_click(int item);
  void show_info(int item);
  void tab_change();
  void return_to_home();
  /// Sets every consumable that has a row to 0 (saved with the next save).
  void init_inven();

  void check_price();
  void inven_UI();
  void data_save();

 private:
  store_item_info* row(int slot) const;
  void show_money();
};

}  // namespace game

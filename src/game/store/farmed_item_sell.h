#pragma once

#include <vector>

#include "engine/audio/sound_source.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {
class GameObject;
}

namespace game {

class sell_item_info;

/// The produce page of the sell panel: what the fish farm harvested, sold at
/// once at its own (farmed) list price, with no bet.
class farmed_item_sell : public engine::Component {
 public:
  std::vector<sell_item_info*> farmed_items;  ///< index = resource index
  engine::Text* Zuraviz_money = nullptr;
  engine::SoundSource* sell_click = nullptr;
  engine::SoundSource* updown_click = nullptr;
  engine::GameObject* wild_ui = nullptr;
  engine::GameObject* farmed_ui = nullptr;
  engine::GameObject* no_farmed = nullptr;
  engine::GameObject* return_ui = nullptr;
  engine::Image* plus_money = nullptr;
  int temp_index = -1;
  int temp_num = 0;
  int temp_money = 0;

  static void describe(engine::TypeBuilder<farmed_item_sell>& t);
  void awake() override;
  void on_enable() override;
  void on_disable() override;

  void number_up(int item_index);
  void number_down(int item_index);
  void up(int item_index);
  void down(int item_index);
  void sell_button_click(int item_index);
  void tab_change();
  void return_to_home();

  void item_UI();
  void item_noshow();
  void data_load();
  void data_save();
  engine::Routine reward_effect();
  engine::Routine FadeOut(engine::Image* image, float sec);

 private:
  sell_item_info* row(int index) const;
  void show_money();
};

}  // namespace game

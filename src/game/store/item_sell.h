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

/// The catch page of the sell panel: the diver's natural catch, sold unit by
/// unit at the list price or on a rock-paper-scissors bet with the
/// shopkeeper. A sale goes: chosen on a row, asked (bet or not), then paid at
/// once or after the bet; the units leave and the money comes only when paid.
class item_sell : public engine::Component {
 public:
  std::vector<sell_item_info*> sea_items;  ///< index = resource index
  engine::Text* Zuraviz_money = nullptr;
  engine::SoundSource* sell_click = nullptr;
  /// Its volume is set, but the arrows of this page play no sound.
  engine::SoundSource* updown_click = nullptr;
  engine::SoundSource* other_click = nullptr;
  engine::GameObject* ask_ui = nullptr;
  engine::GameObject* rsp_ui = nullptr;
  engine::GameObject* wild_ui = nullptr;
  engine::GameObject* farmed_ui = nullptr;
  engine::GameObject* touch_x = nullptr;
  engine::GameObject* no_wild = nullptr;
  engine::GameObject* return_ui = nullptr;
  engine::GameObject* black_bg = nullptr;
  engine::Image* plus_money = nullptr;
  int temp_index = -1;  ///< row of the pending sale; -1 when none
  int temp_num = 0;
  int temp_money = 0;
  /// The pending sale's list price, shown in the bet question (optional).
  engine::Text* ask_price_text = nullptr;
  /// What the bet pays once decided, shown on the pay-out control (optional).
  engine::Text* payout_text = nullptr;

  static void describe(engine::TypeBuilder<item_sell>& t);
  void awake() override;
  void on_enable() override;
  void update(float dt) override;
  void on_disable() override;

  void number_up(int item_index);
  void number_down(int item_index);
  void up(int item_index);
  void down(int item_index);
  void sell_button_click(int item_index);
  /// Sells the pending sale at the list price.
  void rsp_no();
  /// Takes the bet: opens the bet panel.
  void rsp_yes();
  /// Closes the bet question without an answer (its backdrop was tapped).
  void ask_cancel();
  /// Pays the pending sale by the bet's outcome.
  void sell_rsp();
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
  /// The pending sale's row, or null when nothing is pending.
  sell_item_info* pending_row() const;
};

}  // namespace game

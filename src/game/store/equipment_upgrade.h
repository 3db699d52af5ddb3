#pragma once

#include <vector>

#include "engine/audio/sound_source.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"
#include "game/store/equipment_ladder.h"

namespace engine {
class GameObject;
}

namespace game {

class equipment_info;

/// The store's equipment page: suit, goggles and flippers, each at level 0 to 2.
/// The three levels are shared with the quests, which read them for the
/// equipment quests; they hold the saved levels once the store was visited.
/// Each piece moves up one level at a time for the price of its current
/// level; the effect (depth, coin interval, speed) takes hold in the next dive.
class equipment_upgrade : public engine::Component {
 public:
  static inline int my_suit = 0;
  static inline int my_goggle = 0;
  static inline int my_flipper = 0;

  /// The scrolling level lists of suit, goggles and flippers; each list's
  /// parent is the window it shows through.
  std::vector<engine::GameObject*> List;
  int count = kEquipmentLevels;  ///< levels per list, for one level's height
  float suit_pos = 0, goggle_pos = 0, flipper_pos = 0;
  float suit_movepos = 0, goggle_movepos = 0, flipper_movepos = 0;
  bool suit_IsScroll = false, goggle_IsScroll = false, flipper_IsScroll = false;
  engine::SoundSource* upgrade_click = nullptr;
  engine::SoundSource* other_click = nullptr;
  engine::Text* Zuraviz_money = nullptr;
  std::vector<equipment_info*> suits, goggles, flippers;  ///< index = level
  std::vector<engine::Text*> suit_upgrade_price_text, goggle_upgrade_price_text, flipper_upgrade_price_text;
  engine::GameObject* suit_enable_button = nullptr;
  engine::GameObject* suit_disable_button = nullptr;
  engine::GameObject* goggle_enable_button = nullptr;
  engine::GameObject* goggle_disable_button = nullptr;
  engine::GameObject* flipper_enable_button = nullptr;
  engine::GameObject* flipper_disable_button = nullptr;
  engine::GameObject* equip_ui = nullptr;
  engine::GameObject* item_ui = nullptr;
  engine::GameObject* return_ui = nullptr;

  static void describe(engine::TypeBuilder<equipment_upgrade>& t);
  void awake() override;
  void update(float dt) override;

  void suit_upgrade_click();
  void goggle_upgrade_click();
  void flipper_upgrade_click();
  void suit_info();
  void goggle_info();
  void flipper_info();
  void tab_change();
  void return_to_home();

  /// Reads the three levels from the store and shows each piece's name,
  /// price (or "Max") and upgrade button.
  void init_equipment();
  void scroll_up(int index);
  void data_save();
  engine::Routine scroll(int index);

  static void reset_statics() { my_suit = my_goggle = my_flipper = 0; }

 private:
  /// One piece's fields, statics and key, for the code all three share.
  struct Piece {
    Equipment which;
    std::vector<equipment_info*>& levels;
    int& level;
    const char* key;
    std::vector<engine::Text*>& price_labels;
    engine::GameObject*& enable_button;
    engine::GameObject*& disable_button;
    float& pos;
    float& movepos;
    bool& scrolling;
  };
  Piece piece(Equipment which);
  Piece piece(int index) { return piece(static_cast<Equipment>(index)); }
  equipment_info* current_level(const Piece& p) const;
  void show_piece(const Piece& p);
  void upgrade(Equipment which);
  void toggle_info(Equipment which);
  void show_money();
};

}  // namespace game

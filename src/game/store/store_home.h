#pragma once

#include <string>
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

/// The village store's hub: the signboard, the shopkeeper with his remarks
/// and voice, his introduction on the first visit, the buy and sell buttons
/// and the way back to the farm. The pages save what they change; the hub
/// saves money and both inventories whenever it is left.
class store_home : public engine::Component {
 public:
  /// The next first-visit line to show; 0 while no introduction runs.
  static inline int step = 0;

  engine::GameObject* sell_tab = nullptr;
  engine::GameObject* buy_tab = nullptr;
  engine::GameObject* return_from_buy = nullptr;
  engine::GameObject* return_from_sell = nullptr;
  engine::GameObject* bg = nullptr;
  engine::GameObject* seller_2 = nullptr;
  engine::GameObject* touch_bg = nullptr;
  engine::Image* panel_img = nullptr;
  int rand_text = -1;
  std::vector<std::string> seller_text;
  std::vector<std::string> tuto_text;
  engine::Text* bubble_text = nullptr;
  engine::Image* bubble_image = nullptr;
  engine::SoundSource* bgm = nullptr;
  engine::SoundSource* panel = nullptr;
  engine::SoundSource* seller_rand = nullptr;
  std::vector<engine::AudioClip> seller_sound;
  /// The money shown in the hub (optional).
  engine::Text* money_text = nullptr;

  static void describe(engine::TypeBuilder<store_home>& t);
  void awake() override;
  void start() override;
  void update(float dt) override;
  void on_disable() override;

  void buy_panel_click();
  void sell_panel_click();
  void return_to_farm();
  void seller_click();
  void tuto_click();
  void seller_talk();
  void data_save();

  engine::Routine panel_down();
  engine::Routine UI_On(engine::Image* image, engine::Text* text);
  engine::Routine seller_effect();
};

}  // namespace game

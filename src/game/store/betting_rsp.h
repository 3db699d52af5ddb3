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

/// The bet panel: one game of rock-paper-scissors with the shopkeeper. His
/// hand is drawn only once the player has chosen, so his hints say nothing;
/// a card covers it and narrows away to show it, and the result picture
/// fades in. The outcome reaches the sale through `rsp_result`.
class betting_rsp : public engine::Component {
 public:
  /// -1 no outcome yet (also whenever the panel is shown or reset), 0 draw,
  /// 1 loss (the shopkeeper won), 2 win.
  static inline int rsp_result = -1;

  int seller = -1;  ///< the shopkeeper's hand of this game; -1 when none
  std::vector<engine::GameObject*> select;      ///< highlight of the player's hand, by hand
  engine::GameObject* hide = nullptr;           ///< card over the shopkeeper's hand
  engine::GameObject* question = nullptr;
  engine::GameObject* blank_bg = nullptr;       ///< blocks a second choice
  std::vector<engine::GameObject*> seller_rsp;  ///< the shopkeeper's hands, by hand
  float hide_time = 0;                          ///< seconds since the result
  std::vector<engine::Image*> result_ui;        ///< by outcome: draw, loss, win
  engine::GameObject* result_mask = nullptr;
  int rand_text = -1;
  std::vector<std::string> rsp_text;
  engine::Text* seller_text = nullptr;
  engine::Image* bubble_seller = nullptr;
  engine::SoundSource* win = nullptr;
  engine::SoundSource* lose = nullptr;
  engine::SoundSource* draw = nullptr;

  static void describe(engine::TypeBuilder<betting_rsp>& t);
  void awake() override;
  void on_enable() override;
  void start() override;
  void update(float dt) override;

  void clickRock();
  void clickSci();
  void clickPaper();
  /// Back to the state before a game: card down, no hands, no result.
  void initial_rsp();

  void rsp_talk();
  void result(int myHand);
  void hide_effect(float dt);
  engine::Routine UI_On(engine::Image* image, engine::Text* text);
  engine::Routine result_effect(engine::Image* img);

 private:
  void choose(int hand);
  /// Moves one betting quest's counter, only while that quest is open and the counter below the goal.
  void count_streak(int quest, const char* key, int (*next)(int, int));
};

}  // namespace game

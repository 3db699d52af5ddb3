#pragma once

#include <array>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/quest/quest_forms.h"

namespace engine {
class GameObject;
}

namespace game {

class quest_board_list;

/// The farm's quest board: one entry per quest on the board, the new and done
/// markers at the quest icon, the popup that shows and claims a daily quest,
/// the rising reward display, and the quest box in which a giver types out
/// the day's new quest. Its refresh is the only writer of the stored lists.
class quest_manager : public engine::Component {
 public:
  /// 0 while the quest box is typing, 1 once its text is complete. Survives scene loads.
  static inline int text_done = 0;

  // Markers at the quest icon.
  engine::GameObject* new_exist = nullptr;
  engine::GameObject* quest_icon = nullptr;
  engine::GameObject* done_exist = nullptr;
  engine::SoundSource* button_click = nullptr;
  engine::SoundSource* reward_click = nullptr;
  engine::SoundSource* item_click = nullptr;

  // The board: a hidden template entry, configured and then cloned under `content_parent`.
  engine::GameObject* content_parent = nullptr;
  engine::GameObject* content = nullptr;
  engine::Text* summary_text = nullptr;
  engine::Text* type_text = nullptr;
  engine::Image* touch_x = nullptr;
  engine::Image* touch = nullptr;
  std::array<engine::Image*, 3> quest_states{};
  engine::Image* finish_active = nullptr;
  engine::Image* finish_inactive = nullptr;

  // The popup of one daily quest, named with its index while open.
  engine::Button* reward_active = nullptr;
  engine::Button* reward_inactive = nullptr;
  engine::GameObject* popup = nullptr;
  std::array<engine::GameObject*, 3> persons{};
  engine::Text* text = nullptr;
  engine::Text* todo_text = nullptr;
  engine::Text* reward_text = nullptr;
  engine::Button* cancel_button = nullptr;

  // The quest box.
  engine::GameObject* quest_bg = nullptr;
  engine::GameObject* quest_box_touch = nullptr;
  engine::GameObject* quest_box = nullptr;
  engine::GameObject* triangle = nullptr;
  std::array<engine::GameObject*, 3> quest_giver{};
  engine::Text* hilight_text = nullptr;
  engine::Text* box_text = nullptr;
  engine::RoutineHandle text_coroutine;
  engine::RoutineHandle triangle_coroutine;
  engine::RoutineHandle icon_effect_coroutine;

  // The reward display.
  engine::Image* reward_item = nullptr;
  engine::Image* reward_money = nullptr;
  engine::Image* reward_image = nullptr;
  engine::Text* money_text = nullptr;
  engine::Animator* dad_anim = nullptr;
  engine::Animator* seller_anim = nullptr;

  static void describe(engine::TypeBuilder<quest_manager>& t);
  void start() override;
  void update(float dt) override;

  /// Rebuilds every entry and both markers, then stores both lists.
  void quest_contents_update();
  /// Opens the popup of the daily entry whose touch control was pressed.
  void quest_popup_open();
  void quest_popup_close();
  /// Claims the reward of the quest whose popup is open; only a done quest pays, and only once.
  void clicked_reward_button();
  /// Shows the done marker while any daily quest is done; called every frame.
  void done_check();
  void show_quest_box(const Daily_quest_form& day_quest);
  /// First tap: the whole text at once; second tap: closes the box.
  void quest_box_close();
  /// Turns the board to the page holding the first new or done quest.
  void show_page_of_news();

  engine::Routine text_effect(Daily_quest_form day_quest);
  engine::Routine triangle_effect();
  engine::Routine quest_icon_effect();
  engine::Routine reward_effect(std::string reward, int value);

  /// Back to program start, for tests.
  static void reset_statics() { text_done = 0; }

 private:
  /// The daily index an entry or the popup is named with, or -1.
  static int index_named_by(const engine::GameObject* object);
  /// The daily index named by the pressed control's parent, or -1.
  static int pressed_index(const engine::GameObject* pressed);
  void configure_template_badges(int state);
  engine::GameObject* clone_entry();
  /// Starts a wiggle unless one is running.
  void wiggle_icon();
  quest_board_list* board_list() const;

  /// Where the reward display rests, taken once: a display started while
  /// another still rises must not take that one's height for its rest.
  engine::Vec3 reward_rest_{};
};

}  // namespace game

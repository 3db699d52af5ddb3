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

class UI_manager;
class quest_manager;

/// The tutorial chain of a new game: the debt collector's terms, the father's
/// tour of the farm screen, the three tutorial quests that follow the first
/// dive, harvest and store visit, and the stamina tips. Also opens and closes
/// the quest board.
class tutorial_quest : public engine::Component {
 public:
  /// Stages of the chain, as stored under "isQuest".
  enum Stage { tour = 1, first_dive = 3, first_harvest = 4, first_store_visit = 5, done = 6 };
  /// Which dialogue `Next_text` advances.
  enum Dialogue { no_dialogue = 0, collector_line = 1, tour_dialogue = 2, single_bubble = 3, tips_dialogue = 4 };

  // Survive scene loads; 0 at program start.
  static inline int step = 0;
  static inline int quest_num = 0;
  static inline int IsQuest = 0;
  static inline int item_num = 0;

  engine::GameObject* quest_ui = nullptr;
  engine::GameObject* quest_box = nullptr;
  engine::GameObject* quest_UIs = nullptr;
  engine::Image* touch_bg = nullptr;
  engine::Image* quest_bg = nullptr;
  engine::Image* triangle = nullptr;
  engine::Text* text = nullptr;
  engine::Text* hilight_text = nullptr;
  engine::SoundSource* item_click = nullptr;
  engine::SoundSource* icon_click = nullptr;
  UI_manager* ui_manager = nullptr;  ///< "UI_manager" in scene files
  engine::GameObject* hilight_parent = nullptr;
  engine::GameObject* bubble_parent = nullptr;
  std::vector<engine::Image*> hilight;
  engine::Image* sache = nullptr;
  engine::Text* bubble_text = nullptr;
  std::vector<std::string> tutorial_texts;
  engine::Image* Scrollbar_tuto = nullptr;
  engine::Image* sea_icon_fake = nullptr;
  engine::RoutineHandle text_coroutine;
  engine::RoutineHandle triangle_coroutine;

  static void describe(engine::TypeBuilder<tutorial_quest>& t);
  void awake() override;
  void start() override;
  void update(float dt) override;

  void Sache1();
  void Next_text();
  void Daddy1();
  void sea_open();
  void Check_quest(int stage);
  void Initialize();
  void quest_ui_open();
  void quest_ui_close();

  engine::Routine text_effect(std::string tmp_text);
  engine::Routine triangle_effect();

  /// Back to program start, for tests.
  static void reset_statics();

 private:
  /// 0 while the debt collector's line is typed, 1 once it is complete.
  static inline int text_done = 0;

  /// Opens the tour again for a game left during the introduction.
  void resume_tour();
  void tour_next(int s);
  void open_bubble(int dialogue);
  quest_manager* board() const;
  void refresh_board();
};

}  // namespace game

#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/farm/UI_manager.h"
#include "game/farm/farm_manager.h"
#include "game/quest/daily_quest_manager.h"
#include "game/quest/quest_Data.h"
#include "game/quest/quest_board_list.h"
#include "game/quest/quest_manager.h"
#include "game/quest/tutorial_quest.h"
#include "game/state/Zuraviz.h"
#include "game/store/equipment_upgrade.h"
#include "support/headless_game.h"

namespace quest_tests {

/// The real farm scene with its quest objects, every static back at program start.
class QuestFarm : public ::testing::Test {
 protected:
  void SetUp() override {
    game::quest_Data::reset_statics();
    game::quest_manager::reset_statics();
    game::tutorial_quest::reset_statics();
    game::UI_manager::currentState = game::UI_manager::UIstate::None;
    game::equipment_upgrade::my_suit = game::equipment_upgrade::my_goggle = game::equipment_upgrade::my_flipper = 0;
    hg = std::make_unique<testing_support::HeadlessGame>();
  }
  void TearDown() override {
    hg.reset();
    game::quest_Data::reset_statics();
  }

  /// A saved game past its introduction on `day`, its daily quest still to be handed out.
  void continue_game(int day) {
    hg->continue_past_tutorial();
    hg->store().set_int("Zuraviz_day", day);
  }
  /// Loads the farm and runs its first frame.
  void start_farm() {
    hg->load("farm");
    hg->frames(1);
  }
  /// Continues on `day` with row `row` handed out and not yet opened, and the quest box closed.
  void start_with_quest(int row) {
    continue_game(row + 1);
    start_farm();
    close_quest_box();
  }
  void close_quest_box() {
    board().quest_box_close();
    board().quest_box_close();
  }

  game::quest_manager& board() { return hg->component<game::quest_manager>("quest_manager"); }
  game::daily_quest_manager& daily() { return hg->component<game::daily_quest_manager>("daily_quest_manager"); }
  game::tutorial_quest& tutorial() { return hg->component<game::tutorial_quest>("tutorial_quest"); }
  game::farm_manager& farm() { return hg->component<game::farm_manager>("farm_manager"); }
  static game::Daily_quest_form& quest(int row) { return game::quest_Data::daily_quest_list.at(static_cast<std::size_t>(row)); }
  static int state(int row) { return quest(row).state; }
  static game::UI_manager::UIstate open_panel() { return game::UI_manager::currentState; }
  static bool shown(const engine::GameObject* o) { return o && o->active_in_hierarchy(); }
  static bool shown(const engine::Component* c) { return c && c->game_object().active_in_hierarchy(); }
  std::string text(const engine::Text* t) { return t ? t->text : "<none>"; }

  /// The board's entries in order, by name ("tutorial0" for tutorial quest 0, "5" for daily quest 5).
  std::vector<std::string> entry_names() {
    std::vector<std::string> names;
    for (engine::GameObject* e : board().content_parent->get_component<game::quest_board_list>()->entries()) {
      names.push_back(e->name());
    }
    return names;
  }
  engine::GameObject* entry(int row) { return board().content_parent->find(std::to_string(row)); }
  /// Whether the part `part` of an entry is switched on, and the text it shows.
  static bool part_on(const engine::GameObject* e, const char* part) {
    const engine::GameObject* p = e ? e->find(part) : nullptr;
    return p && p->active_self();
  }
  static std::string part_text(const engine::GameObject* e, const char* part) {
    const engine::GameObject* p = e ? e->find(part) : nullptr;
    const auto* t = p ? p->get_component<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
  }

  /// A finger down and up on `object`, through the hit test, as a player taps.
  void tap(engine::GameObject& object) {
    const auto p = engine::SceneDrawer::frame_position_of(object);
    hg->engine().input().push_pointer(engine::Input::PointerEvent::Kind::down, p);
    hg->frames(1);
    hg->engine().input().push_pointer(engine::Input::PointerEvent::Kind::up, p);
    hg->frames(1);
  }
  /// Opens the board and the popup of daily quest `row` by tapping, as a player does.
  void open_popup(int row) {
    tutorial().quest_ui_open();
    hg->seconds(0.3);
    engine::GameObject* e = entry(row);
    ASSERT_NE(e, nullptr) << "no entry for daily quest " << row;
    tap(*e->find("touch"));
  }
  void tap(const engine::Component& c) { tap(c.game_object()); }
  void tap_claim() { tap(board().reward_active->game_object()); }

  int plays(const std::string& clip) {
    int n = 0;
    for (const auto& p : hg->audio().play_log()) n += p == clip ? 1 : 0;
    return n;
  }

  std::unique_ptr<testing_support::HeadlessGame> hg;
};

}  // namespace quest_tests

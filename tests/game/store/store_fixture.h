#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/platform/random.h"
#include "engine/save/pref_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/quest/new_game_quests.h"
#include "game/quest/quest_Data.h"
#include "game/state/Zuraviz.h"
#include "game/state/player_save.h"
#include "game/store/betting_rsp.h"
#include "game/store/buy_item.h"
#include "game/store/equipment_upgrade.h"
#include "game/store/farmed_item_sell.h"
#include "game/store/item_sell.h"
#include "game/store/row_grid.h"
#include "game/store/rsp_rules.h"
#include "game/store/sell_item_info.h"
#include "game/store/store_home.h"
#include "support/headless_game.h"

namespace store_tests {

/// The real store scene on the virtual clock, with the program-wide statics
/// back at their start values and a new game's quest lists.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::store_home::step = 0;
    game::betting_rsp::rsp_result = -1;
    game::equipment_upgrade::reset_statics();
    game::quest_Data::tutorial_quest_list = game::new_tutorial_quests();
    game::quest_Data::daily_quest_list = game::new_daily_quests();
    hg = std::make_unique<testing_support::HeadlessGame>();
  }
  void TearDown() override {
    hg.reset();
    game::quest_Data::reset_statics();
  }

  /// Loads the store and runs its first frame; a later visit unless asked.
  void open_store(bool first_visit = false) {
    if (!first_visit) store().set_int(game::keys::store_new, 0);
    hg->load("store");
    hg->frames(1);
  }
  engine::PrefStore& store() { return hg->store(); }

  // ---- Scene parts ----
  game::store_home& home() { return hg->component<game::store_home>("store_home"); }
  game::item_sell& catch_page() { return hg->component<game::item_sell>("wild_ui"); }
  game::farmed_item_sell& produce_page() { return hg->component<game::farmed_item_sell>("farmed_ui"); }
  game::betting_rsp& bet() { return hg->component<game::betting_rsp>("rsp_ui"); }
  game::buy_item& items_page() { return hg->component<game::buy_item>("item_ui"); }
  game::equipment_upgrade& equipment() { return hg->component<game::equipment_upgrade>("equip_ui"); }
  game::sell_item_info& catch_row(int k) { return *catch_page().sea_items.at(static_cast<std::size_t>(k)); }
  game::sell_item_info& produce_row(int k) { return *produce_page().farmed_items.at(static_cast<std::size_t>(k)); }
  std::string text(const std::string& object) { return hg->component<engine::Text>(object).text; }
  bool usable(engine::Button* b) { return b && b->interactable; }

  /// Opens the sell panel on its catch page (the page reads money and catch from the store).
  void open_catch_page() {
    hg->tap("sell_button");
  }
  /// Opens the sell panel and switches to the produce page.
  void open_produce_page() {
    open_catch_page();
    catch_page().tab_change();
    hg->frames(1);
  }
  void open_items_page() { hg->tap("buy_button"); }
  void open_equipment_page() {
    open_items_page();
    items_page().tab_change();
    hg->frames(1);
  }

  /// Chooses `units` of catch `k` and answers the bet question with a bet.
  void start_bet(int k, int units) {
    for (int i = 0; i < units; ++i) catch_page().number_up(k);
    catch_page().sell_button_click(k);
    catch_page().rsp_yes();
    hg->frames(1);
  }
  /// Picks the hand that gives `result` against the shopkeeper's next draw.
  void play_to(int result) {
    engine::Random ahead = hg->engine().random();
    const int his = ahead.range(0, game::rsp::kHands);
    const int mine = (his + result) % game::rsp::kHands;
    if (mine == game::rsp::rock) bet().clickRock();
    if (mine == game::rsp::scissors) bet().clickSci();
    if (mine == game::rsp::paper) bet().clickPaper();
    ASSERT_EQ(game::betting_rsp::rsp_result, result);
  }
  /// One whole bet on one unit of catch `k`, paid out and the panel reset, as the collect control does.
  void bet_once(int k, int result) {
    start_bet(k, 1);
    play_to(result);
    hg->frames(1);
    catch_page().sell_rsp();
    bet().initial_rsp();
    hg->frames(1);
  }
  /// Opens daily quest `index` (handed out, not yet done).
  void open_daily(int index, int state = 0) {
    game::quest_Data::daily_quest_list.at(static_cast<std::size_t>(index)).state = state;
  }

  long long plays_of(const std::string& clip) {
    const auto& log = hg->audio().play_log();
    return std::count(log.begin(), log.end(), clip);
  }

  std::unique_ptr<testing_support::HeadlessGame> hg;
};

}  // namespace store_tests

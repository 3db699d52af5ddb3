#pragma once

// One short stretch of a game on the real scenes, from whatever the store
// holds: the quest lists read back, a farm load, a harvest, a planting, a plot
// bought, the store (a sale, a bet, produce, a purchase, an upgrade), the
// remittances and a save, checking after every step that money, debt, day and
// counts stay in range, that the texts show plain numbers, and that each
// remittance moves money, debt and day as the rules say and plays the ending
// they call for. The dive and the quest claims join as steps when they land.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/save/pref_store.h"
#include "engine/ui/text.h"
#include "game/farm/GoogleAdsManager.h"
#include "game/farm/UI_manager.h"
#include "game/farm/farm.h"
#include "game/farm/farm_manager.h"
#include "game/quest/new_game_quests.h"
#include "game/quest/quest_Data.h"
#include "game/quest/quest_storage.h"
#include "game/state/Zuraviz.h"
#include "game/state/player_save.h"
#include "game/state/sea_item.h"
#include "game/store/betting_rsp.h"
#include "game/store/buy_item.h"
#include "game/store/equipment_upgrade.h"
#include "game/store/farmed_item_sell.h"
#include "game/store/item_sell.h"
#include "game/store/sell_item_info.h"
#include "game/store/store_home.h"
#include "key_table.h"
#include "support/headless_game.h"

namespace sweep {

using game::Zuraviz;

class Tour {
 public:
  struct Step {
    const char* name;
    void (Tour::*run)();
  };

  /// A fresh launch on `game`: its scene left, its store emptied and the
  /// program-wide statics back at their start values, then the mid-game state
  /// written. One headless game serves many tours (building one costs more
  /// than a tour).
  explicit Tour(testing_support::HeadlessGame& game) : game_(game) {
    leave_scene();
    store().delete_all();
    Zuraviz::reset_statics();
    game::UI_manager::currentState = game::UI_manager::UIstate::None;
    game::farm_manager::is_repay_locked = false;
    game::farm_manager::is_sea_locked = false;
    game::GoogleAdsManager::reset_statics();
    game::store_home::step = 0;
    game::betting_rsp::rsp_result = -1;
    game::equipment_upgrade::reset_statics();
    game::quest_Data::reset_statics();
    write_mid_game();
  }
  ~Tour() {
    leave_scene();
    game::quest_Data::reset_statics();
  }
  Tour(const Tour&) = delete;
  Tour& operator=(const Tour&) = delete;

  engine::PrefStore& store() { return game_.store(); }

  /// Writes `value` under `key` over the mid-game state.
  void store_value(const std::string& key, const Stored& value) {
    struct {
      engine::PrefStore& s;
      const std::string& k;
      void operator()(int i) const { s.set_int(k, i); }
      void operator()(float f) const { s.set_float(k, f); }
      void operator()(const std::string& t) const { s.set_string(k, t); }
      void operator()(Absent) const { s.delete_key(k); }
    } write{store(), key};
    std::visit(write, value);
  }

  /// The steps in order; the dive and the quest claims are added here.
  static const std::vector<Step>& steps() {
    static const std::vector<Step> all = {
        {"quest lists read", &Tour::read_quest_lists}, {"farm load", &Tour::farm_load},
        {"harvest", &Tour::harvest},                   {"planting", &Tour::planting},
        {"plot purchase", &Tour::plot_purchase},       {"store: catch sale and bet", &Tour::catch_sale},
        {"store: produce sale", &Tour::produce_sale},  {"store: purchase", &Tour::purchase},
        {"store: upgrades", &Tour::upgrades},          {"back to the farm", &Tour::back_to_farm},
        {"remittance", &Tour::remit_large},            {"remittance with interest", &Tour::remit_small},
        {"save", &Tour::save},                         {"farm load after the save", &Tour::farm_load},
    };
    return all;
  }

  /// Runs every step, checking after each; stops when an ending has played.
  void run() {
    for (const Step& s : steps()) {
      SCOPED_TRACE(s.name);
      (this->*s.run)();
      check_state();
      if (ended_ || ::testing::Test::HasFatalFailure()) return;
    }
  }

 private:
  static constexpr int kPlots = 8;
  static constexpr int kReadyPlot = 3;
  static constexpr int kGrowingPlot = 4;
  static constexpr int kLockedPlot = 0;

  /// A plausible day ten: money, debt, a bit of everything held, one plot
  /// ready, one growing, the quest lists stored with the big-remittance quest open.
  void write_mid_game() {
    engine::PrefStore& s = store();
    namespace keys = game::keys;
    namespace plot_keys = game::plot_keys;
    s.set_int(keys::is_new, 0);
    s.set_int(keys::store_new, 0);
    s.set_int(keys::is_sea_new, 0);
    s.set_int(keys::money, 600000);
    s.set_int(keys::debt, 3000000);
    s.set_int(keys::day, 10);
    s.set_float(keys::hp, 50);
    for (int k = 0; k < Zuraviz::kResourceCount; ++k) {
      s.set_int(keys::sea_item_number(k), 2);
      s.set_int(keys::farm_item_number(k), 2);
    }
    for (int slot = 0; slot < Zuraviz::kItemSlots; ++slot) s.set_int(keys::item_inven_number(slot), 1);
    s.set_int(keys::plot(kReadyPlot, plot_keys::is_money_on), 1);
    s.set_int(keys::plot(kReadyPlot, plot_keys::sea_item), 2);
    s.set_int(keys::plot(kGrowingPlot, plot_keys::isFarming), 1);
    s.set_int(keys::plot(kGrowingPlot, plot_keys::sea_item), 5);
    s.set_int(keys::plot(kGrowingPlot, plot_keys::remaining_time), 50);
    s.set_string(keys::lasttime, game_.engine().clock().now_text());
    game::quest_Data::tutorial_quest_list = game::new_tutorial_quests();
    game::quest_Data::daily_quest_list = game::new_daily_quests();
    game::quest_Data::daily_quest_list.at(12).state = 0;
    game::save_quest_lists(s);
    game::quest_Data::reset_statics();
  }

  // ---- Steps ----

  void read_quest_lists() {
    game::load_quest_lists(store());
    const auto& tutorial = game::quest_Data::tutorial_quest_list;
    const auto& daily = game::quest_Data::daily_quest_list;
    // Unreadable lists are mended from the new game's table, never left half there.
    EXPECT_TRUE(tutorial.empty() || tutorial.size() == 3) << tutorial.size();
    EXPECT_TRUE(daily.empty() || daily.size() == 29) << daily.size();
    for (const auto& q : tutorial) EXPECT_TRUE(q.state >= -1 && q.state <= 2) << q.state;
    for (const auto& q : daily) EXPECT_TRUE(q.state >= -1 && q.state <= 2) << q.state;
  }

  void farm_load() {
    game_.load("farm");
    game_.frames(2);
    ASSERT_EQ(scene(), "farm");
    EXPECT_LE(Zuraviz::day, Zuraviz::limit_day - 1) << "a game in progress has a day left";
  }

  void harvest() {
    for (int n = 0; n < kPlots; ++n) {
      game::farm& p = plot(n);
      if (!p.is_money_on || !p.item) continue;
      const long long money = Zuraviz::money;
      const int k = p.item->number;
      const long long price = p.item->farm_price;  // the harvest clears the plot's record
      const long long produce = Zuraviz::farm_item_number.at(static_cast<std::size_t>(k));
      manager().farming_money(n);
      EXPECT_EQ(Zuraviz::money, std::min<long long>(INT_MAX, money + price)) << "plot " << n;
      EXPECT_EQ(Zuraviz::farm_item_number.at(static_cast<std::size_t>(k)), std::min<long long>(INT_MAX, produce + 1));
      EXPECT_FALSE(p.is_money_on);
    }
  }

  void planting() {
    for (int n = 0; n < kPlots; ++n) {
      game::farm& p = plot(n);
      if (!p.is_farm_Activated || p.isFarming || p.is_money_on) continue;
      manager().show_farmable_item(n);
      const int k = manager().chosen_item;
      const int held = Zuraviz::sea_item_number.at(static_cast<std::size_t>(k));
      manager().start_farming();
      if (held > 0) {
        EXPECT_TRUE(p.isFarming) << "plot " << n;
        EXPECT_EQ(Zuraviz::sea_item_number.at(static_cast<std::size_t>(k)), held - 1);
      }
      game_.frames(2);
      return;
    }
  }

  void plot_purchase() {
    game::farm& p = plot(kLockedPlot);
    if (p.is_farm_Activated) return;
    const int money = Zuraviz::money;
    manager().Ask_expand_farm(kLockedPlot);
    manager().Activate_farm();
    EXPECT_EQ(p.is_farm_Activated, money >= 50000);
    EXPECT_EQ(Zuraviz::money, money >= 50000 ? money - 50000 : money);
    game_.frames(2);
  }

  void catch_sale() {
    manager().go_market();
    game_.frames(2);
    ASSERT_EQ(scene(), "store");
    game_.tap("sell_button");
    auto& page = game_.component<game::item_sell>("wild_ui");
    for (std::size_t k = 0; k < page.sea_items.size(); ++k) {
      game::sell_item_info* row = page.sea_items[k];
      if (!row || Zuraviz::sea_item_number[k] <= 0) continue;
      const int index = static_cast<int>(k);
      // One unit at the list price.
      const long long money = Zuraviz::money;
      page.number_up(index);
      page.sell_button_click(index);
      page.rsp_no();
      EXPECT_GE(Zuraviz::money, money);
      // One unit on a bet, whatever its outcome.
      if (Zuraviz::sea_item_number[k] <= 0) return;
      page.number_up(index);
      page.sell_button_click(index);
      page.rsp_yes();
      game_.frames(1);
      game_.component<game::betting_rsp>("rsp_ui").clickRock();
      game_.frames(1);
      page.sell_rsp();
      game_.component<game::betting_rsp>("rsp_ui").initial_rsp();
      game_.frames(2);
      return;
    }
  }

  void produce_sale() {
    auto& page = game_.component<game::item_sell>("wild_ui");
    page.tab_change();
    game_.frames(1);
    auto& produce = game_.component<game::farmed_item_sell>("farmed_ui");
    for (std::size_t k = 0; k < produce.farmed_items.size(); ++k) {
      if (!produce.farmed_items[k] || Zuraviz::farm_item_number[k] <= 0) continue;
      const long long money = Zuraviz::money;
      const long long held = Zuraviz::farm_item_number[k];
      produce.number_up(static_cast<int>(k));
      produce.sell_button_click(static_cast<int>(k));
      EXPECT_GE(Zuraviz::money, money);
      EXPECT_EQ(Zuraviz::farm_item_number[k], held - 1);
      break;
    }
    produce.return_to_home();
    game_.frames(2);
  }

  void purchase() {
    game_.tap("buy_button");
    auto& items = game_.component<game::buy_item>("item_ui");
    for (int slot = 0; slot < Zuraviz::kItemSlots; ++slot) {
      const int money = Zuraviz::money;
      const int held = Zuraviz::item_inven[static_cast<std::size_t>(slot)];
      items.buy_click(slot);
      EXPECT_LE(Zuraviz::money, money);
      EXPECT_GE(Zuraviz::item_inven[static_cast<std::size_t>(slot)], held);
    }
    game_.frames(2);
  }

  void upgrades() {
    game_.component<game::buy_item>("item_ui").tab_change();
    game_.frames(1);
    auto& equipment = game_.component<game::equipment_upgrade>("equip_ui");
    for (int i = 0; i < 3; ++i) {
      const int money = Zuraviz::money;
      equipment.suit_upgrade_click();
      equipment.goggle_upgrade_click();
      equipment.flipper_upgrade_click();
      EXPECT_LE(Zuraviz::money, money);
      game_.frames(1);
    }
    EXPECT_TRUE(Zuraviz::level >= 1 && Zuraviz::level <= 3) << Zuraviz::level;
    EXPECT_TRUE(Zuraviz::coin_time >= 8 && Zuraviz::coin_time <= 12) << Zuraviz::coin_time;
    equipment.return_to_home();
    game_.frames(1);
  }

  void back_to_farm() {
    game_.component<game::store_home>("store_home").return_to_farm();
    game_.frames(2);
    ASSERT_EQ(scene(), "farm");
  }

  void remit_small() { remit("0"); }
  void remit_large() { remit("100000"); }

  /// Types `digits` at the ATM and remits, through the warning when it opens.
  void remit(const std::string& digits) {
    if (scene() != "farm") return;
    game::farm_manager& fm = manager();
    fm.repay();
    for (const char c : digits) fm.number_pad(std::string(1, c));
    const long long money = Zuraviz::money, debt = Zuraviz::debt, day = Zuraviz::day;
    const long long typed = fm.sending_int;
    EXPECT_TRUE(typed >= 0 && typed <= money) << "the keypad offers " << typed << " of " << money;
    fm.send_money();
    const bool warned = game::UI_manager::currentState == game::UI_manager::UIstate::interest_warning;
    if (warned) {
      EXPECT_EQ(fm.interest_warning->text.find('-'), std::string::npos) << fm.interest_warning->text;
      fm.repay_interest();
    }
    const long long sent = money - Zuraviz::money;
    EXPECT_EQ(sent, typed);
    long long left = std::max(0LL, debt - sent);
    if (warned) left = std::min<long long>(INT_MAX, left + static_cast<long long>(static_cast<double>(left) * 0.03));
    EXPECT_EQ(Zuraviz::debt, left);
    EXPECT_EQ(Zuraviz::day, day + 1);

    const char* ending = Zuraviz::debt == 0 ? "ending_happy" : day + 1 >= Zuraviz::limit_day ? "ending_bad" : "farm";
    if (std::string(ending) != "farm") {
      EXPECT_EQ(store().get_int(game::keys::is_new, -1), 1) << "the game is over in the store";
    }
    // The curtain takes 1 s (bad) or 2 s (happy); steps of a tenth of a
    // second are as fine as its own, and 2.5 s shows that none comes.
    constexpr double kCurtainStep = 0.1;
    for (int f = 0; f < 25 && scene() == "farm"; ++f) game_.engine().step(kCurtainStep);
    EXPECT_EQ(scene(), ending) << "money " << money << ", debt " << debt << ", day " << day << ", sent " << sent;
    ended_ = scene() != "farm";
  }

  void save() {
    leave_scene();
    const engine::PrefStore& s = store();
    namespace keys = game::keys;
    for (const char* key : {keys::money, keys::debt, keys::payed, keys::interest, keys::diving_time}) {
      EXPECT_GE(s.get_int(key, 0), 0) << key;
    }
    EXPECT_TRUE(s.get_int(keys::day, 0) >= 0 && s.get_int(keys::day, 0) <= Zuraviz::limit_day) << s.get_int(keys::day, 0);
    const float hp = s.get_float(keys::hp, 100);
    EXPECT_TRUE(hp >= 0 && hp <= 100) << hp;
    for (int k = 0; k < Zuraviz::kResourceCount; ++k) {
      EXPECT_GE(s.get_int(keys::sea_item_number(k), 0), 0) << k;
      EXPECT_GE(s.get_int(keys::farm_item_number(k), 0), 0) << k;
    }
    for (int slot = 0; slot < Zuraviz::kItemSlots; ++slot) EXPECT_GE(s.get_int(keys::item_inven_number(slot), 0), 0);
  }

  // ---- Checks after every step ----

  void check_state() {
    EXPECT_GE(Zuraviz::money, 0);
    EXPECT_GE(Zuraviz::debt, 0);
    EXPECT_TRUE(Zuraviz::day >= 0 && Zuraviz::day <= Zuraviz::limit_day) << Zuraviz::day;
    EXPECT_TRUE(Zuraviz::hp >= 0 && Zuraviz::hp <= 100) << Zuraviz::hp;
    for (int n : Zuraviz::sea_item_number) EXPECT_GE(n, 0);
    for (int n : Zuraviz::farm_item_number) EXPECT_GE(n, 0);
    for (int n : Zuraviz::item_inven) EXPECT_GE(n, 0);
    if (scene() == "farm") {
      game::farm_manager& fm = manager();
      const std::string days_left = fm.day->text;
      EXPECT_TRUE(days_left.size() > 2 && days_left.rfind("D-", 0) == 0 && plain(days_left.substr(2))) << days_left;
      EXPECT_TRUE(grouped(fm.money->text)) << fm.money->text;
      EXPECT_TRUE(grouped(fm.debt->text)) << fm.debt->text;
      const std::string stamina = text("hp_text");
      EXPECT_TRUE(plain(stamina) && std::stoi(stamina) <= 100) << stamina;
    }
    if (scene() == "store") {
      EXPECT_TRUE(grouped(text("money_text"))) << text("money_text");
    }
  }

  static bool plain(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  }
  static bool grouped(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || c == ','; });
  }

  /// Leaves for an empty scene: what the scene saves on leaving is saved.
  void leave_scene() {
    if (!game_.engine().scene()) return;
    game_.engine().replace_scene(
        engine::build_scene(game_.engine(), "elsewhere", nlohmann::json{{"objects", nlohmann::json::array()}}));
  }
  /// The scene playing, or empty before the first load.
  std::string scene() { return game_.engine().scene() ? game_.engine().scene()->name() : std::string(); }
  std::string text(const std::string& object) { return game_.component<engine::Text>(object).text; }
  game::farm_manager& manager() { return game_.component<game::farm_manager>("farm_manager"); }
  game::farm& plot(int n) { return *manager().farms.at(static_cast<std::size_t>(n)); }

  testing_support::HeadlessGame& game_;
  bool ended_ = false;
};

}  // namespace sweep

// The values each text box the code composes can carry. Amounts go up to
// the largest money and debt the store can hold, days to the 30th, counts
// of a kind of catch to 999.
#include "layout/written_texts.h"

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/farm/amount_text.h"
#include "game/quest/daily_quest_table.h"
#include "game/quest/new_game_quests.h"
#include "game/quest/quest_board_list.h"
#include "game/quest/tutorial_script.h"
#include "game/state/sea_item.h"
#include "game/store/equipment_info.h"
#include "game/store/equipment_upgrade.h"
#include "game/store/rsp_rules.h"
#include "game/store/sell_item_info.h"
#include "game/store/shopkeeper_lines.h"
#include "game/store/store_item_info.h"
#include "game/title/ending_effects.h"
#include "game/title/story_captions.h"
#include "layout/scene_walk.h"

namespace layout {

namespace {

using Texts = std::vector<std::string>;

constexpr int kLastDay = 30;
constexpr int kMostOfAKind = 999;

/// 3% of the largest debt, truncated as the farm computes it: the most interest a day can add.
long long largest_interest() { return static_cast<long long>(static_cast<double>(INT_MAX) * 0.03); }

Texts amounts() { return {"0", game::grouped(10000000), game::grouped(INT_MAX)}; }

Texts days_left() {
  Texts t;
  for (int d = 0; d <= kLastDay; ++d) t.push_back("D-" + std::to_string(d));
  return t;
}

Texts prefixed(const std::string& head, const Texts& values, const std::string& tail) {
  Texts t;
  for (const auto& v : values) t.push_back(head + v + tail);
  return t;
}

Texts plain(std::initializer_list<long long> values) {
  Texts t;
  for (long long v : values) t.push_back(std::to_string(v));
  return t;
}

std::vector<const game::sea_item*> records(engine::Engine& engine) {
  std::vector<const game::sea_item*> out;
  for (engine::GameObject* o : all_objects(engine)) {
    if (auto* r = o->get_component<game::sea_item>()) out.push_back(r);
  }
  return out;
}

int longest_growth(engine::Engine& engine) {
  int most = 0;
  for (const auto* r : records(engine)) most = std::max(most, r->farm_time);
  return most;
}

/// The information panel's countdown for `r` seconds left, as the farm writes it.
std::string countdown(int r) {
  const std::string head = "Time left until the form : ";
  if (r >= 60) return head + std::to_string(r / 60) + "m " + std::to_string(r % 60) + "초";
  return head + std::to_string(r % 60) + "s";
}

/// The small-remittance warning for interest x, as the farm writes it.
std::string interest_warning(long long x) {
  return "When the remittance amount is less than 100,000\n Interest" + std::to_string(x) + "The circle is attached.";
}

/// Every component of type T in the scene.
template <class T>
std::vector<const T*> components(engine::Engine& engine) {
  std::vector<const T*> out;
  for (engine::GameObject* o : all_objects(engine)) {
    if (auto* c = o->get_component<T>()) out.push_back(c);
  }
  return out;
}

template <std::size_t N>
Texts lines(const std::array<const char*, N>& a) {
  return Texts(a.begin(), a.end());
}

/// The dearest list price of the scene's selling rows.
long long dearest_list_price(engine::Engine& engine) {
  long long most = 0;
  for (const auto* r : components<game::sell_item_info>(engine)) most = std::max<long long>(most, r->raw_price);
  return most;
}

/// The most a row can ask: every unit held of the dearest resource.
long long largest_sale(engine::Engine& engine) { return dearest_list_price(engine) * kMostOfAKind; }

/// The upgrade prices the price labels show, and "Max" at the last level.
Texts upgrade_prices(engine::Engine& engine) {
  Texts t{"Max"};
  for (const auto* page : components<game::equipment_upgrade>(engine)) {
    for (const auto* piece : {&page->suits, &page->goggles, &page->flippers}) {
      // The last level's price only decides how the button looks; its labels read "Max".
      for (std::size_t level = 0; level + 1 < piece->size(); ++level) {
        if ((*piece)[level]) t.push_back(game::grouped((*piece)[level]->next_upgrade_price));
      }
    }
  }
  return t;
}

/// One field of every daily quest of a new game.
Texts daily(std::string game::Daily_quest_form::*field) {
  Texts t;
  for (const auto& q : game::new_daily_quests()) t.push_back(q.*field);
  return t;
}

/// The board's task and title lines: the tutorial's and the daily quests'.
Texts board_lines(std::string game::Tutorial_quest_form::*tutorial, std::string game::Daily_quest_form::*field) {
  Texts t = daily(field);
  for (const auto& q : game::new_tutorial_quests()) t.push_back(q.*tutorial);
  return t;
}

/// Every progress line with each count at its largest.
Texts progress_lines() {
  game::QuestInputs most;
  most.caught.fill(kMostOfAKind);
  most.farmed.fill(kMostOfAKind);
  most.flipper_level = most.goggle_level = 2;
  most.open_plots = 8;
  most.quest3 = most.quest24 = kMostOfAKind;
  most.quest5 = most.quest11 = 3;
  most.quest12 = most.quest21 = 1;
  Texts t;
  for (int row = 0; const game::DailyRule* r = game::daily_rule(row); ++row) t.push_back(game::todo_line(*r, most));
  return t;
}

/// The father's bubble: his tour, the words that close the first dive and harvest, the stamina tips.
Texts dad_bubble() {
  Texts t = game::tour_lines();
  t.insert(t.end(), {game::kAfterFirstDive, game::kAfterFirstHarvest});
  for (const auto& tip : game::stamina_tips()) t.push_back(tip);
  return t;
}

/// The board's page counter, up to every quest on the board at once.
Texts page_numbers(engine::Engine& engine) {
  Texts t;
  for (const auto* list : components<game::quest_board_list>(engine)) {
    const int rows = std::max(1, list->rows_per_page);
    const int pages = (game::kTutorialQuestCount + game::kDailyQuestCount + rows - 1) / rows;
    t.push_back("1/" + std::to_string(pages));
    t.push_back(std::to_string(pages) + "/" + std::to_string(pages));
  }
  return t;
}

using Writer = std::function<Texts(engine::Engine&)>;

const std::map<std::string, Writer>& writers() {
  static const std::map<std::string, Writer> w = {
      // The farm's status bar, ATM and today-work panel.
      {"farm_manager.day", [](engine::Engine&) { return days_left(); }},
      {"farm_manager.money", [](engine::Engine&) { return amounts(); }},
      {"farm_manager.debt", [](engine::Engine&) { return amounts(); }},
      {"farm_manager.debt_repay", [](engine::Engine&) { return amounts(); }},
      {"farm_manager.money_repay", [](engine::Engine&) { return amounts(); }},
      {"farm_manager.sending_amount_repay", [](engine::Engine&) { return amounts(); }},
      {"farm_manager.entire_debt", [](engine::Engine&) { return amounts(); }},
      {"farm_manager.interest", [](engine::Engine&) { return amounts(); }},
      {"farm_manager.payed", [](engine::Engine&) { return amounts(); }},
      {"farm_manager.balance", [](engine::Engine&) { return amounts(); }},
      {"farm_manager.today", [](engine::Engine&) { return plain({0, 9, kLastDay}); }},
      {"farm_manager.interest_warning",
       [](engine::Engine&) {
         return Texts{interest_warning(0), interest_warning(300000), interest_warning(largest_interest())};
       }},
      // The plot information panel.
      {"farm_manager.name_info",
       [](engine::Engine& e) {
         Texts t;
         for (const auto* r : records(e)) t.push_back(r->item_name + " Nursery");
         return t;
       }},
      {"farm_manager.time_info",
       [](engine::Engine& e) {
         Texts t;
         for (int r : {0, 9, 59, 60, 599, 3599, longest_growth(e)}) t.push_back(countdown(r));
         return t;
       }},
      {"farm_manager.item_count", [](engine::Engine&) { return plain({0, kMostOfAKind}); }},
      {"Zuraviz.hp_text", [](engine::Engine&) { return plain({0, 100}); }},
      {"UI_manager.hp_minus", [](engine::Engine&) { return Texts{"-1", "-100"}; }},
      // The endings' typed line, its longest forms (typing shows its beginnings).
      {"bad_ending.text",
       [](engine::Engine&) { return Texts{game::days_passed_line(1), game::days_passed_line(kLastDay)}; }},
      {"happy_ending.text",
       [](engine::Engine&) { return Texts{game::days_passed_line(1), game::days_passed_line(kLastDay)}; }},
      {"story.loading", [](engine::Engine&) { return Texts{"Loading..."}; }},
      {"story_captions.caption",
       [](engine::Engine& e) {
         Texts t;
         for (engine::GameObject* o : all_objects(e)) {
           if (auto* c = o->get_component<game::story_captions>()) t.insert(t.end(), c->lines.begin(), c->lines.end());
         }
         return t;
       }},
      // The farm's feedback: what a remittance sent, the new day, the interest it added.
      {"farm_feedback.sent_text", [](engine::Engine&) { return prefixed("Sent ", amounts(), " won"); }},
      {"farm_feedback.day_text", [](engine::Engine&) { return days_left(); }},
      {"farm_feedback.interest_text",
       [](engine::Engine&) { return prefixed("Interest +", {game::grouped(largest_interest())}, " won"); }},
      // The store: the shopkeeper's words, the money, the counts and prices of the rows.
      {"store_home.bubble_text",
       [](engine::Engine&) {
         Texts t = lines(game::shopkeeper::kFirstVisitLines);
         for (const char* r : game::shopkeeper::kRemarks) t.push_back(r);
         return t;
       }},
      {"betting_rsp.seller_text",
       [](engine::Engine&) {
         Texts t = lines(game::shopkeeper::kHints);
         t.insert(t.end(), {game::shopkeeper::kLossLine, game::shopkeeper::kDrawLine, game::shopkeeper::kWinLine});
         return t;
       }},
      {"store_home.money_text", [](engine::Engine&) { return amounts(); }},
      {"item_sell.Zuraviz_money", [](engine::Engine&) { return amounts(); }},
      {"farmed_item_sell.Zuraviz_money", [](engine::Engine&) { return amounts(); }},
      {"buy_item.Zuraviz_money", [](engine::Engine&) { return amounts(); }},
      {"equipment_upgrade.Zuraviz_money", [](engine::Engine&) { return amounts(); }},
      {"buy_item.inven_text", [](engine::Engine&) { return plain({0, kMostOfAKind}); }},
      {"sell_item_info.sell_number_text", [](engine::Engine&) { return plain({0, kMostOfAKind}); }},
      {"sell_item_info.total_number_text", [](engine::Engine&) { return plain({0, kMostOfAKind}); }},
      {"sell_item_info.sell_price_text",
       [](engine::Engine& e) { return Texts{"0", game::grouped(largest_sale(e))}; }},
      {"item_sell.ask_price_text", [](engine::Engine& e) { return Texts{game::grouped(largest_sale(e))}; }},
      {"item_sell.payout_text",
       [](engine::Engine& e) {
         return Texts{"+" + game::grouped(game::rsp::payout(game::rsp::win, static_cast<int>(largest_sale(e))))};
       }},
      {"store_item_info.price_text",
       [](engine::Engine& e) {
         Texts t;
         for (const auto* r : components<game::store_item_info>(e)) t.push_back(game::grouped(r->price));
         return t;
       }},
      {"equipment_upgrade.suit_upgrade_price_text", upgrade_prices},
      {"equipment_upgrade.goggle_upgrade_price_text", upgrade_prices},
      {"equipment_upgrade.flipper_upgrade_price_text", upgrade_prices},
      // The quest board, its popup and the quest box.
      {"quest_manager.summary_text",
       [](engine::Engine&) {
         return board_lines(&game::Tutorial_quest_form::summary, &game::Daily_quest_form::summary);
       }},
      {"quest_manager.type_text",
       [](engine::Engine&) { return board_lines(&game::Tutorial_quest_form::type, &game::Daily_quest_form::type); }},
      {"quest_manager.text", [](engine::Engine&) { return daily(&game::Daily_quest_form::text); }},
      {"quest_manager.todo_text", [](engine::Engine&) { return progress_lines(); }},
      {"quest_manager.reward_text", [](engine::Engine&) { return daily(&game::Daily_quest_form::reward); }},
      {"quest_manager.money_text",
       [](engine::Engine&) {
         int most = 0;
         for (int row = 0; const game::DailyRule* r = game::daily_rule(row); ++row) {
           most = std::max(most, r->reward.display_value());
         }
         return plain({0, most});
       }},
      {"quest_manager.box_text", [](engine::Engine&) { return daily(&game::Daily_quest_form::text); }},
      {"quest_manager.hilight_text", [](engine::Engine&) { return daily(&game::Daily_quest_form::summary); }},
      {"quest_board_list.page_text", page_numbers},
      // The tutorial: the debt collector's terms and the father's bubble.
      {"tutorial_quest.text", [](engine::Engine&) { return Texts{game::kCollectorLine}; }},
      {"tutorial_quest.bubble_text", [](engine::Engine&) { return dad_bubble(); }},
      {"tutorial_quest.hilight_text", [](engine::Engine&) { return Texts{}; }},
      // The dive: the time-over countdown, the consumables' and the catch bag's counts.
      {"sea.countdown_text", [](engine::Engine&) { return plain({0, 10}); }},
      {"sea.hp_num_text", [](engine::Engine&) { return plain({0, kMostOfAKind}); }},
      {"sea.item_num_text", [](engine::Engine&) { return plain({0, kMostOfAKind}); }},
      {"sea_itemcool.text", [](engine::Engine&) { return plain({0, kMostOfAKind}); }},
      // Shown and hidden only: their words are the scene's.
      {"quest_board_list.empty_note", [](engine::Engine&) { return Texts{}; }},
      {"equipment_info.equip_name", [](engine::Engine&) { return Texts{}; }},
      {"sea_coin.gold_string", [](engine::Engine&) { return Texts{}; }},
      {"sea_coin.silver_string", [](engine::Engine&) { return Texts{}; }},
      {"sea_coin.bronze_string", [](engine::Engine&) { return Texts{}; }},
      {"bad_ending.touch", [](engine::Engine&) { return Texts{}; }},
      {"happy_ending.touch", [](engine::Engine&) { return Texts{}; }},
      {"start.press_to_start", [](engine::Engine&) { return Texts{}; }},
      {"farm.farm_price", [](engine::Engine&) { return Texts{}; }},
      {"farm_feedback.day_counter", [](engine::Engine&) { return Texts{}; }},
  };
  return w;
}

/// The planting list's entries: children 2, 3 and 4 take each record's name, price and growth time.
void planting_entry(engine::Engine& engine, engine::GameObject& entry, std::vector<WrittenTexts>& out) {
  Texts names, prices, times;
  for (const auto* r : records(engine)) {
    names.push_back(r->item_name);
    prices.push_back(std::to_string(r->farm_price));
    times.push_back(std::to_string(r->farm_time));
  }
  const Texts* columns[] = {&names, &prices, &times};
  for (std::size_t i = 0; i < 3; ++i) {
    engine::GameObject* child = entry.child(2 + i);
    if (auto* t = child ? child->get_component<engine::Text>() : nullptr) out.push_back({t, *columns[i]});
  }
}

}  // namespace

bool add_written_texts(engine::Engine& engine, const std::string& type_field, engine::GameObject& referenced,
                       std::vector<WrittenTexts>& out) {
  if (type_field == "farm_manager.farmable_items") {
    planting_entry(engine, referenced, out);
    return true;
  }
  if (type_field == "farm_feedback.harvest_label") {
    // The amount a harvest brings, up to the dearest crop.
    int dearest = 0;
    for (const auto* r : records(engine)) dearest = std::max(dearest, r->farm_price);
    if (auto* t = referenced.get_component_in_children<engine::Text>()) out.push_back({t, {"+" + game::grouped(dearest)}});
    return true;
  }
  auto* box = referenced.get_component<engine::Text>();
  if (!box) return true;  // not a text: nothing written
  const auto it = writers().find(type_field);
  if (it == writers().end()) return false;
  out.push_back({box, it->second(engine)});
  return true;
}

}  // namespace layout

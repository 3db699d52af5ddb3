/*
 * Runs the daily quests against the live game state. Each update hands out the day's quest if its
 * flag is set, rewrites the progress lines, moves the quests on the board between open and done,
 * and then calls the board's done_check(). Conditions and texts come from the rule table; states
 * and shown lines live in the shared quest_Data list, matched to the rules by index. A claim takes
 * resources, clears a counter and pays, which the next update then sees as changed inputs.
 */
#include "game/quest/daily_quest_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/save/pref_store.h"
#include "game/farm/farm_manager.h"
#include "game/quest/new_game_quests.h"
#include "game/quest/quest_Data.h"
#include "game/quest/quest_manager.h"
#include "game/state/Zuraviz.h"
#include "game/state/amounts.h"
#include "game/state/player_save.h"
#include "game/store/equipment_upgrade.h"

namespace game {

namespace {

// Update skips these rows, because check() itself would turn them open or done.
constexpr int kOffBoard = -1;
constexpr int kNewState = 0;
constexpr int kOpenState = 1;
constexpr int kDoneState = 2;

Daily_quest_form* daily(int index) {
  auto& list = quest_Data::daily_quest_list;
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return &list[static_cast<std::size_t>(index)];
}

}  // namespace

void daily_quest_manager::describe(engine::TypeBuilder<daily_quest_manager>& t) {
  t.op("give_daily_quest", &daily_quest_manager::give_daily_quest)
      .op("todo_update", &daily_quest_manager::todo_update)
      .op("daily_quest_check", &daily_quest_manager::daily_quest_check)
      .op("quest_reward", &daily_quest_manager::quest_reward);
}

quest_manager* daily_quest_manager::board() const {
  engine::GameObject* o = engine().find_object("quest_manager");
  return o ? o->get_component<quest_manager>() : nullptr;
}

QuestInputs daily_quest_manager::inputs() const {
  QuestInputs in;
  in.caught = Zuraviz::sea_item_number;
  in.farmed = Zuraviz::farm_item_number;
  in.flipper_level = equipment_upgrade::my_flipper;
  in.goggle_level = equipment_upgrade::my_goggle;
  if (engine::GameObject* o = engine().find_object("farm_manager")) {
    if (const auto* farms = o->get_component<farm_manager>()) in.open_plots = farms->Activated_farm_number();
  }
  // Read every frame, so a damaged counter is held to its range without a note each time.
  const engine::PrefStore& store = engine().prefs();
  // A missing key reads as 0 and is then clamped; the stored value itself is not changed.
  auto counter = [&store](const char* key, ValueRange<int> range) {
    return std::clamp(store.get_int(key, 0), range.lowest, range.highest);
  };
  in.quest3 = counter(keys::quest3, ranges::gold_coins);
  in.quest5 = counter(keys::quest5, ranges::bet_streak);
  in.quest11 = counter(keys::quest11, ranges::bet_streak);
  in.quest12 = counter(keys::quest12, ranges::mark);
  in.quest21 = counter(keys::quest21, ranges::mark);
  in.quest24 = counter(keys::quest24, ranges::gold_coins);
  return in;
}

void daily_quest_manager::update(float) {
  // The flag defaults to 1, so a store that never held it hands out a quest on the first update.
  // Handing out comes before the checks, so a quest whose condition already holds turns done in
  // the same frame.
  if (engine().prefs().get_int(keys::quest_ready, 1) == 1) give_daily_quest();
  todo_update();
  const QuestInputs in = inputs();
  const auto& list = quest_Data::daily_quest_list;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].state != kOffBoard) check(static_cast<int>(i), in);
  }
  if (quest_manager* b = board()) b->done_check();
}

void daily_quest_manager::give_daily_quest() {
  // Cleared before anything else, and on days without a quest too, so one setting of the flag
  // gives one hand-out. Day 1 picks row 0 and day 29 row 28.
  engine().prefs().set_int(keys::quest_ready, 0);
  quest_manager* b = board();
  // Day 0 and day 30 have no quest; the board is refreshed all the same.
  if (Daily_quest_form* q = Zuraviz::day >= 1 && Zuraviz::day <= kDailyQuestCount ? daily(Zuraviz::day - 1) : nullptr) {
    q->state = kNewState;
    if (b) b->show_quest_box(*q);
  }
  if (b) b->quest_contents_update();
}

void daily_quest_manager::todo_update() {
  const QuestInputs in = inputs();
  auto& list = quest_Data::daily_quest_list;
  // An empty lines_for_ differs from any inputs, so the first call fills the cache. Clearing the
  // lines marks them all for formatting below.
  if (lines_for_ != in || lines_.size() != list.size()) {
    lines_.assign(list.size(), {});
    lines_for_ = in;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const DailyRule* rule = daily_rule(static_cast<int>(i));
    if (!rule || (!lines_[i].empty() && list[i].todo == lines_[i])) continue;
    lines_[i] = todo_line(*rule, in);
    list[i].todo = lines_[i];
  }
}

void daily_quest_manager::daily_quest_check(int idx) { check(idx, inputs()); }

// A new quest can go straight to done but not to open. With 3 clams held row 0 is done; once 2 are
// left, the next check sets it back to open. A keeps_done row stays as it is when its condition
// fails.
void daily_quest_manager::check(int idx, const QuestInputs& in) {
  const DailyRule* rule = daily_rule(idx);
  Daily_quest_form* q = daily(idx);
  if (!rule || !q) return;
  if (condition_holds(*rule, in)) {
    q->state = kDoneState;
  } else if (!rule->keeps_done && q->state != kNewState) {
    q->state = kOpenState;
  }
}

int daily_quest_manager::cnt_item_type() const { return kinds_caught(inputs()); }

bool daily_quest_manager::claimable(int idx) const {
  const DailyRule* rule = daily_rule(idx);
  return rule && daily(idx) && delivery_covered(*rule, inputs());
}

void daily_quest_manager::quest_reward(int idx) {
  const DailyRule* rule = daily_rule(idx);
  // All deliveries are compared before the first is taken, so a claim never takes just a part of
  // them.
  if (!rule || !delivery_covered(*rule, inputs())) return;
  for (const Delivery& d : deliveries(*rule)) {
    auto& counts = d.farmed ? Zuraviz::farm_item_number : Zuraviz::sea_item_number;
    take_units(counts[static_cast<std::size_t>(d.index)], d.amount);
  }
  // A deleted counter reads as 0 again, so the quest has to be counted from the start.
  if (rule->deleted_counter) engine().prefs().delete_key(rule->deleted_counter);
  const QuestReward& r = rule->reward;
  switch (r.kind) {
    case QuestReward::Kind::money: receive_money(r.amount); break;
    case QuestReward::Kind::net: add_units(Zuraviz::item_inven[Zuraviz::net], r.amount); break;
    case QuestReward::Kind::boost: add_units(Zuraviz::item_inven[Zuraviz::boost], r.amount); break;
    case QuestReward::Kind::double_item: add_units(Zuraviz::item_inven[Zuraviz::double_item], r.amount); break;
    case QuestReward::Kind::stamina_item: add_units(Zuraviz::item_inven[Zuraviz::stamina_item], r.amount); break;
  }
  // Without a board the reward is already paid and just the display is skipped.
  if (quest_manager* b = board()) b->start_routine(b->reward_effect(r.display(), r.display_value()));
}

}  // namespace game

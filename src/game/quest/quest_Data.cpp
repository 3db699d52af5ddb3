/*
 * Resets, refills and queries the two static quest lists, which belong to no single instance, so
 * the queries and ensure_lists work without a quest_Data object.
 */
#include "game/quest/quest_Data.h"

#include "engine/core/engine.h"
#include "engine/save/pref_store.h"
#include "game/quest/new_game_quests.h"
#include "game/state/player_save.h"

namespace game {

void quest_Data::describe(engine::TypeBuilder<quest_Data>& t) { t.op("newStart", &quest_Data::newStart); }

void quest_Data::newStart() {
  engine::PrefStore& store = engine().prefs();
  store.delete_key(keys::tutorial_quest);
  store.delete_key(keys::daily_quest);
  // The loops below append, so without these clears a second new game would leave 6 tutorial and
  // 58 daily records.
  tutorial_quest_list.clear();
  daily_quest_list.clear();
  for (auto& q : new_tutorial_quests()) tutorial_quest_list.push_back(std::move(q));
  for (auto& q : new_daily_quests()) daily_quest_list.push_back(std::move(q));
  engine().call_on_object("tutorial_quest", "tutorial_quest.Sache1");
}

void quest_Data::ensure_lists() {
  // Each list is judged on its own: if only the daily list is empty, the tutorial progress stays
  // as it is.
  if (tutorial_quest_list.empty()) tutorial_quest_list = new_tutorial_quests();
  if (daily_quest_list.empty()) daily_quest_list = new_daily_quests();
}

bool quest_Data::daily_open(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= daily_quest_list.size()) return false;
  const int state = daily_quest_list[static_cast<std::size_t>(index)].state;
  return state != -1 && state != 2;
}

int quest_Data::tutorial_state(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= tutorial_quest_list.size()) return -1;
  return tutorial_quest_list[static_cast<std::size_t>(index)].state;
}

void quest_Data::reset_statics() {
  tutorial_quest_list.clear();
  daily_quest_list.clear();
}

}  // namespace game

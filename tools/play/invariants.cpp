/*
 * Checks the game's state in memory and its saved preferences against rules kept here, and returns
 * one message per breach. The memory check reads the static fields of Zuraviz directly, so it
 * needs no arguments and judges whatever they hold at the moment of the call. The store check
 * looks up each saved key through rule_for, which turns a numbered name into its '#' shape, then
 * compares the stored type with the one in the table. Both gather messages instead of stopping at
 * the first and change nothing they inspect.
 */
#include "invariants.h"

#include <cmath>
#include <map>
#include <variant>

#include <fmt/format.h>

#include "engine/save/pref_store.h"
#include "game/state/Zuraviz.h"

namespace play {
namespace {

enum class Stored { integer, real, text };

struct KeyRule {
  Stored type;
  // Inclusive upper bound for the digit that '#' stands for. Plain names carry 0, which is not
  // consulted because they match exactly.
  int highest_index;  // for names with a number in them
};

// The game's key table, written out independently of the code that reads and
// writes it. '#' stands for a number: a plot 0..7, a resource 0..8, a slot 0..3.
const std::map<std::string, KeyRule, std::less<>>& key_table() {
  // Built once, on the first call, and never changed afterwards, so the pointers rule_for hands
  // out stay valid.
  static const std::map<std::string, KeyRule, std::less<>> table = [] {
    std::map<std::string, KeyRule, std::less<>> t;
    for (const char* name : {"Zuraviz_money", "Zuraviz_debt", "Zuraviz_payed", "Zuraviz_interest", "Zuraviz_diving_time",
                             "Zuraviz_day", "Zuraviz_level", "Zuraviz_coin_time", "Zuraviz_todayState", "is_repay_locked",
                             "is_sea_locked", "isNew", "camPos", "PLAYER_SUIT", "PLAYER_GOGGLE", "PLAYER_FLIPPER",
                             "IsSeaNew", "storeNew", "isQuest", "questReady", "quest3", "quest24", "quest5", "quest11",
                             "quest12", "quest21"}) {
      t[name] = {Stored::integer, 0};
    }
    for (const char* name : {"Zuraviz_hp", "Zuraviz_moving_speed", "Bgm_volume", "Effect_volume"}) t[name] = {Stored::real, 0};
    for (const char* name : {"lasttime", "tutorial_quest", "daily_quest", "language"}) t[name] = {Stored::text, 0};
    t["Zuraviz_sea_item_number#"] = {Stored::integer, 8};
    t["Zuraviz_farm_item_number#"] = {Stored::integer, 8};
    t["Zuraviz_item_inven_number#"] = {Stored::integer, 3};
    // Builds names such as "farm#_isFarming", which covers farm0_isFarming to farm7_isFarming.
    for (const char* field : {"is_farm_activated", "isFarming", "is_money_on", "opportunity", "remaining_time", "sea_item"}) {
      t[std::string("farm#_") + field] = {Stored::integer, 7};
    }
    return t;
  }();
  return table;
}

/// The rule for `key`, or null when the game has no such key.
const KeyRule* rule_for(std::string_view key) {
  const auto& table = key_table();
  // The exact name has to be tried first: "quest3" and "quest24" contain digits but are whole
  // names, with no '#' shape in the table.
  if (const auto it = table.find(key); it != table.end()) return &it->second;
  const std::size_t from = key.find_first_of("0123456789");
  if (from == std::string_view::npos) return nullptr;
  std::size_t to = from;
  while (to < key.size() && key[to] >= '0' && key[to] <= '9') ++to;
  if (to - from != 1) return nullptr;  // every index is one digit
  // For "farm3_isFarming" the digit at position 4 is replaced, giving "farm#_isFarming". The 3
  // passes the limit of 7, while farm8_isFarming finds the same rule and is refused. Only the
  // first run of digits is replaced.
  std::string shape;
  shape.append(key.data(), from);
  shape.push_back('#');
  shape.append(key.data() + to, key.size() - to);
  const auto it = table.find(shape);
  if (it == table.end() || key[from] - '0' > it->second.highest_index) return nullptr;
  return &it->second;
}

const char* name_of(Stored type) {
  switch (type) {
    case Stored::integer: return "int";
    case Stored::real: return "float";
    case Stored::text: return "string";
  }
  return "?";
}

Stored type_of(const engine::PrefStore::Value& value) {
  if (std::holds_alternative<int>(value)) return Stored::integer;
  if (std::holds_alternative<float>(value)) return Stored::real;
  // Whatever is neither int nor float counts as text.
  return Stored::text;
}

}  // namespace

std::vector<std::string> state_violations() {
  using game::Zuraviz;
  std::vector<std::string> found;
  const auto at_least_zero = [&](const char* name, long long v) {
    if (v < 0) found.push_back(fmt::format("{} is {}", name, v));
  };
  at_least_zero("money", Zuraviz::money);
  at_least_zero("debt", Zuraviz::debt);
  for (int k = 0; k < Zuraviz::kResourceCount; ++k) {
    at_least_zero(fmt::format("sea_item_number[{}]", k).c_str(), Zuraviz::sea_item_number[static_cast<std::size_t>(k)]);
    at_least_zero(fmt::format("farm_item_number[{}]", k).c_str(), Zuraviz::farm_item_number[static_cast<std::size_t>(k)]);
  }
  for (int s = 0; s < Zuraviz::kItemSlots; ++s) {
    at_least_zero(fmt::format("item_inven[{}]", s).c_str(), Zuraviz::item_inven[static_cast<std::size_t>(s)]);
  }
  // Both ends are allowed: day 0 and limit_day itself pass.
  if (Zuraviz::day < 0 || Zuraviz::day > Zuraviz::limit_day) found.push_back(fmt::format("day is {}", Zuraviz::day));
  // isfinite also rejects infinities, not just NaN.
  if (!std::isfinite(Zuraviz::hp)) found.push_back("stamina is not a number");
  if (!std::isfinite(Zuraviz::moving_speed)) found.push_back("speed is not a number");
  return found;
}

std::vector<std::string> store_violations(const engine::PrefStore& store, std::string_view own_prefix) {
  std::vector<std::string> found;
  for (const auto& [key, value] : store.entries()) {
    // Each string starts with an empty prefix, so without the empty test the default argument
    // would skip every key and the check would find nothing.
    if (!own_prefix.empty() && key.starts_with(own_prefix)) continue;
    const KeyRule* rule = rule_for(key);
    if (!rule) {
      found.push_back(fmt::format("stored key \"{}\" is not in the key table", key));
    } else if (type_of(value) != rule->type) {
      found.push_back(fmt::format("stored key \"{}\" holds a {}, not a {}", key, name_of(type_of(value)), name_of(rule->type)));
    }
  }
  return found;
}

}  // namespace play

#include "invariants.h"

#include <cmath>
#include <map>
#include <regex>
#include <variant>

#include <fmt/format.h>

#include "engine/save/pref_store.h"
#include "game/state/Zuraviz.h"

namespace play {
namespace {

enum class Stored { integer, real, text };

struct KeyRule {
  std::regex pattern;
  Stored type;
};

// The game's key table, written out independently of the code that reads and
// writes it: N a plot 0..7, K a resource 0..8, S a consumable slot 0..3.
const std::vector<KeyRule>& key_table() {
  static const std::vector<KeyRule> table = [] {
    const std::pair<const char*, Stored> rows[] = {
        {"Zuraviz_(money|debt|payed|interest|diving_time|day|level|coin_time|todayState)", Stored::integer},
        {"Zuraviz_(hp|moving_speed)", Stored::real},
        {"Zuraviz_sea_item_number[0-8]", Stored::integer},
        {"Zuraviz_farm_item_number[0-8]", Stored::integer},
        {"Zuraviz_item_inven_number[0-3]", Stored::integer},
        {"Bgm_volume|Effect_volume", Stored::real},
        {"is_repay_locked|is_sea_locked|isNew|camPos", Stored::integer},
        {"lasttime", Stored::text},
        {"farm[0-7]_(is_farm_activated|isFarming|is_money_on|opportunity|remaining_time|sea_item)", Stored::integer},
        {"PLAYER_(SUIT|GOGGLE|FLIPPER)", Stored::integer},
        {"IsSeaNew|storeNew|isQuest|questReady", Stored::integer},
        {"quest(3|24|5|11|12|21)", Stored::integer},
        {"tutorial_quest|daily_quest", Stored::text},
    };
    std::vector<KeyRule> rules;
    for (const auto& [pattern, type] : rows) rules.push_back({std::regex(pattern), type});
    return rules;
  }();
  return table;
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
  if (Zuraviz::day < 0 || Zuraviz::day > Zuraviz::limit_day) found.push_back(fmt::format("day is {}", Zuraviz::day));
  if (!std::isfinite(Zuraviz::hp)) found.push_back("stamina is not a number");
  if (!std::isfinite(Zuraviz::moving_speed)) found.push_back("speed is not a number");
  return found;
}

std::vector<std::string> store_violations(const engine::PrefStore& store, std::string_view own_prefix) {
  std::vector<std::string> found;
  // Matching is slow under the sanitizers and the same few keys come back.
  static std::map<std::string, const KeyRule*, std::less<>> seen;
  for (const auto& [key, value] : store.entries()) {
    if (!own_prefix.empty() && key.starts_with(own_prefix)) continue;
    auto [it, fresh] = seen.try_emplace(key, nullptr);
    if (fresh) {
      for (const auto& r : key_table()) {
        if (std::regex_match(key, r.pattern)) it->second = &r;
      }
    }
    const KeyRule* rule = it->second;
    if (!rule) {
      found.push_back(fmt::format("stored key \"{}\" is not in the key table", key));
    } else if (type_of(value) != rule->type) {
      found.push_back(fmt::format("stored key \"{}\" holds a {}, not a {}", key, name_of(type_of(value)), name_of(rule->type)));
    }
  }
  return found;
}

}  // namespace play

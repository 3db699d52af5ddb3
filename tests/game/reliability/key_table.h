#pragma once

// Every stored key, as rows: its text and the type it is written with. The
// sweep writes each key at its type's extremes, at absurd values and with the
// wrong type. A subsystem that adds keys adds rows here (and the check that
// every key of the game's table has a row says so when one is missing).

#include <cfloat>
#include <climits>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "game/state/Zuraviz.h"
#include "game/state/player_save.h"

namespace sweep {

enum class Type { integer, real, text };

struct KeyRow {
  std::string key;
  Type type;
  /// One of a family whose other members take the full set of values (a
  /// resource, a slot or a plot read by the same code): the extremes only.
  bool extremes_only = false;
};
inline void PrintTo(const KeyRow& r, std::ostream* os) { *os << r.key; }

/// One value to store: an int, a float, a string, or the key deleted.
struct Absent {};
using Stored = std::variant<int, float, std::string, Absent>;

inline std::vector<KeyRow> key_rows() {
  using game::Zuraviz;
  namespace keys = game::keys;
  namespace plot_keys = game::plot_keys;
  std::vector<KeyRow> rows = {
      // The player's state, read by the farm load and the store.
      {keys::money, Type::integer}, {keys::debt, Type::integer}, {keys::payed, Type::integer},
      {keys::interest, Type::integer}, {keys::diving_time, Type::integer}, {keys::day, Type::integer},
      {keys::level, Type::integer}, {keys::hp, Type::real}, {keys::moving_speed, Type::real},
      {keys::coin_time, Type::integer}, {keys::today_state, Type::integer},
      // Settings, locks, the clock and the game's own flags.
      {keys::bgm_volume, Type::real}, {keys::effect_volume, Type::real}, {keys::is_repay_locked, Type::integer},
      {keys::is_sea_locked, Type::integer}, {keys::lasttime, Type::text}, {keys::is_new, Type::integer},
      {keys::cam_pos, Type::integer}, {keys::language, Type::text},
      // The store's equipment levels.
      {keys::player_suit, Type::integer}, {keys::player_goggle, Type::integer}, {keys::player_flipper, Type::integer},
      // The quests' steps, counters and lists.
      {keys::quest_ready, Type::integer}, {keys::is_quest, Type::integer}, {keys::store_new, Type::integer},
      {keys::is_sea_new, Type::integer}, {keys::quest3, Type::integer}, {keys::quest24, Type::integer},
      {keys::quest5, Type::integer}, {keys::quest11, Type::integer}, {keys::quest12, Type::integer},
      {keys::quest21, Type::integer}, {keys::tutorial_quest, Type::text}, {keys::daily_quest, Type::text},
  };
  // In full: the catch sold and planted first (0), the produce harvested (2),
  // every consumable; the locked, ready, growing and empty plots (0, 3, 4, 5).
  for (int k = 0; k < Zuraviz::kResourceCount; ++k) {
    const bool family = k != 0 && k != 2;
    rows.push_back({keys::sea_item_number(k), Type::integer, family});
    rows.push_back({keys::farm_item_number(k), Type::integer, family});
  }
  for (int s = 0; s < Zuraviz::kItemSlots; ++s) rows.push_back({keys::item_inven_number(s), Type::integer});
  constexpr int kPlots = 8;
  for (int n = 0; n < kPlots; ++n) {
    const bool family = n != 0 && n != 3 && n != 4 && n != 5;
    for (const char* field : {plot_keys::is_farm_activated, plot_keys::isFarming, plot_keys::is_money_on,
                              plot_keys::opportunity, plot_keys::remaining_time, plot_keys::sea_item}) {
      rows.push_back({keys::plot(n, field), Type::integer, family});
    }
  }
  return rows;
}

/// The values a key is tried with: its type's extremes, values at and just
/// past the edges of play (flags, levels, the last day), absurd ones, the
/// other types and the key absent.
inline std::vector<Stored> values_for(const KeyRow& row) {
  if (row.extremes_only) {
    if (row.type == Type::integer) return {INT_MIN, -1, INT_MAX, 66000.5f, Absent{}};
    if (row.type == Type::real) return {-FLT_MAX, FLT_MAX, 5, Absent{}};
  }
  std::vector<Stored> v;
  switch (row.type) {
    case Type::integer:
      v = {INT_MIN, -1, 0, 1, 2, 3, 29, 30, 31, 10000000, INT_MAX - 1, INT_MAX};
      v.push_back(66000.5f);
      v.push_back(std::string("12"));
      break;
    case Type::real:
      v = {-FLT_MAX, -1e30f, -1.0f, -0.0f, 0.0f, FLT_TRUE_MIN, 0.5f, 1.0f, 7.0f, 9.8f, 100.0f, 100.5f, 1e9f, 1e30f, FLT_MAX};
      v.push_back(5);
      v.push_back(std::string("1e400"));
      break;
    case Type::text: {
      const std::string deep = std::string(2000, '[') + std::string(2000, ']');
      v = {std::string(), std::string("new"), std::string("[]"), std::string("{}"), std::string("null"),
           std::string("9999-12-31 23:59:59.999"), std::string("1970-01-01 00:00:00"),
           std::string("2026-01-05 08:59:59.5"), std::string("2026-01-05 09:00:00.000"), std::string("-1"),
           std::string(R"({"tutorial_list":[{"state":2147483647,"summary":1e400}]})"),
           std::string(R"({"daily_list":[{"state":-2147483648,"person":99,"todo":[]}]})"), deep,
           std::string(65536, 'x'), std::string("\xff\xfe\x80 broken utf-8")};
      v.push_back(INT_MIN);
      v.push_back(1e30f);
      break;
    }
  }
  v.push_back(Absent{});
  return v;
}

inline std::string describe(const Stored& s) {
  struct {
    std::string operator()(int i) const { return "int " + std::to_string(i); }
    std::string operator()(float f) const { return "float " + std::to_string(f); }
    std::string operator()(const std::string& t) const {
      return "string \"" + (t.size() > 40 ? t.substr(0, 40) + "…(" + std::to_string(t.size()) + " bytes)" : t) + "\"";
    }
    std::string operator()(Absent) const { return "absent"; }
  } v;
  return std::visit(v, s);
}

}  // namespace sweep

// Every stored key at its type's extremes, at absurd values and with the
// wrong type, one at a time and in a few combinations, through a stretch of
// play (season_tour.h): nothing overflows (the sanitizer build stops at the
// first undefined step), nothing goes negative, and every ending is the right one.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include "key_table.h"
#include "season_tour.h"

namespace sweep {
namespace {

// One test for each row of the key table, so a failure names the key.
class OneKey : public ::testing::TestWithParam<KeyRow> {};

// The values of a row share one game but each gets a new Tour. A key's values run in sequence, and
// the trace tells which of them was in place when something failed.
TEST_P(OneKey, EveryValueGoesThroughASeasonUnharmed) {
  const KeyRow& row = GetParam();
  testing_support::HeadlessGame game;
  for (const Stored& value : values_for(row)) {
    SCOPED_TRACE(row.key + " = " + describe(value));
    Tour tour(game);
    tour.store_value(row.key, value);
    tour.run();
    // A fatal failure inside run ends only that function, so without this check the loop would go
    // on with the next value in a broken game.
    if (HasFatalFailure()) return;
  }
}

// Test names may not hold punctuation, so a key such as "a.b" becomes "a_b". Two keys that differ
// only in such characters would get the same name, which googletest refuses. The cast is needed
// because isalnum is undefined for negative char values.
std::string test_name(const ::testing::TestParamInfo<KeyRow>& p) {
  std::string name = p.param.key;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(KeyTable, OneKey, ::testing::ValuesIn(key_rows()), test_name);

/// Several keys at once: the values that hurt most together.
struct Combination {
  // Also used as the test's name, so it keeps to letters, digits and underscores.
  const char* what;
  // Stored in the order given, each value under its full key.
  std::vector<std::pair<std::string, Stored>> values;
};

std::vector<Combination> combinations() {
  namespace keys = game::keys;
  // Built from the key table, so a new integer row joins these combinations by itself. Rows of
  // other types are left out and stay unset.
  auto every_int = [](int v) {
    std::vector<std::pair<std::string, Stored>> all;
    for (const KeyRow& r : key_rows()) {
      if (r.type == Type::integer) all.push_back({r.key, v});
    }
    return all;
  };
  auto every_float = [](float v) {
    std::vector<std::pair<std::string, Stored>> all;
    for (const KeyRow& r : key_rows()) {
      if (r.type == Type::real) all.push_back({r.key, v});
    }
    return all;
  };
  // The lowest float is -FLT_MAX, as FLT_MIN is the smallest positive normal one. Equal money and
  // debt of 100000 leave exactly 0, the border between paying and failing. The plots pair INT_MIN
  // with INT_MAX and a last time in 1970, which makes the elapsed time huge. The swapped quest
  // lists are valid JSON under the wrong list name, so parsing succeeds and the lookup has to
  // fail.
  return {
      {"every_int_at_its_top", every_int(INT_MAX)},
      {"every_int_at_its_bottom", every_int(INT_MIN)},
      {"every_int_minus_one", every_int(-1)},
      {"every_int_zero", every_int(0)},
      {"every_float_at_its_top", every_float(FLT_MAX)},
      {"every_float_at_its_bottom", every_float(-FLT_MAX)},
      {"rich_with_the_largest_debt_on_the_last_day",
       {{keys::money, INT_MAX}, {keys::debt, INT_MAX}, {keys::day, 29}}},
      {"penniless_with_no_debt", {{keys::money, INT_MIN}, {keys::debt, 0}, {keys::day, INT_MAX}}},
      {"negative_money_and_debt", {{keys::money, INT_MIN}, {keys::debt, INT_MIN}}},
      {"debt_cleared_exactly", {{keys::money, 100000}, {keys::debt, 100000}, {keys::day, 29}}},
      {"produce_and_price_at_the_top",
       {{keys::money, INT_MAX}, {keys::farm_item_number(2), INT_MAX}, {keys::sea_item_number(0), INT_MAX}}},
      {"growing_plots_at_the_extremes",
       {{keys::plot(4, game::plot_keys::opportunity), INT_MIN},
        {keys::plot(4, game::plot_keys::remaining_time), INT_MIN},
        {keys::plot(5, game::plot_keys::isFarming), 1},
        {keys::plot(5, game::plot_keys::remaining_time), INT_MAX},
        {keys::plot(5, game::plot_keys::opportunity), INT_MIN},
        {keys::lasttime, std::string("1970-01-01 00:00:00")}}},
      {"stamina_and_speed_absurd", {{keys::hp, 1e30f}, {keys::moving_speed, -1e30f}, {keys::coin_time, INT_MIN}}},
      {"quest_lists_swapped",
       {{keys::tutorial_quest, std::string(R"({"daily_list":[]})")},
        {keys::daily_quest, std::string(R"({"tutorial_list":[]})")}}},
  };
}

// Googletest finds this by the argument's namespace, so it must stay beside Combination. Without
// it a failure would print the raw bytes of the struct.
void PrintTo(const Combination& c, std::ostream* os) { *os << c.what; }

class SeveralKeys : public ::testing::TestWithParam<Combination> {};

// All values are in the store before the single run starts, so they act together and not one after
// another as in OneKey.
TEST_P(SeveralKeys, GoThroughASeasonUnharmed) {
  testing_support::HeadlessGame game;
  Tour tour(game);
  for (const auto& [key, value] : GetParam().values) tour.store_value(key, value);
  tour.run();
}

INSTANTIATE_TEST_SUITE_P(Combinations, SeveralKeys, ::testing::ValuesIn(combinations()),
                         [](const ::testing::TestParamInfo<Combination>& p) { return std::string(p.param.what); });

/// The key names of the game's table (`inline constexpr const char* name = "text";`).
std::set<std::string> table_texts() {
  // Reads the header's source text at run time, since C++ offers no way to list the constants. The
  // source tree must lie beside the asset directory; if the file cannot be opened, the result is
  // an empty set.
  std::ifstream in(testing_support::asset_dir().parent_path() / "src/game/state/player_save.h");
  std::stringstream text;
  text << in.rdbuf();
  std::set<std::string> found;
  const std::string header = text.str();
  const std::string marker = "inline constexpr const char* ";
  for (std::size_t at = header.find(marker); at != std::string::npos; at = header.find(marker, at + 1)) {
    const std::size_t open = header.find('"', at);
    const std::size_t close = header.find('"', open + 1);
    // A declaration counts when both quotes are on its own line; otherwise the search could pick
    // up the text of a later one. For the last line without a break line_end is npos, which is
    // larger than any position, so that line still counts.
    const std::size_t line_end = header.find('\n', at);
    if (open == std::string::npos || close == std::string::npos || close > line_end) continue;
    // The length leaves out both quotes: with them at 10 and 13, two characters are taken from 11.
    found.insert(header.substr(open + 1, close - open - 1));
  }
  return found;
}

TEST(KeyTableRows, EveryKeyOfTheGamesTableIsSwept) {
  std::set<std::string> swept;
  for (const KeyRow& r : key_rows()) swept.insert(r.key);
  const std::set<std::string> texts = table_texts();
  // An unreadable header would give an empty set and the loop below would pass without checking
  // anything, so a minimum count is demanded first.
  ASSERT_GT(texts.size(), 20u) << "the key table was not found";
  // The plot fields and the per-index families are swept under their full keys.
  const std::set<std::string> parts = {game::plot_keys::is_farm_activated, game::plot_keys::isFarming,
                                       game::plot_keys::is_money_on,       game::plot_keys::opportunity,
                                       game::plot_keys::remaining_time,    game::plot_keys::sea_item,
                                       game::keys::no_quest_lists};
  // The names in parts are skipped because they are not complete keys of their own in the sweep.
  // Any other text without a row fails here, so a key added to the game's table needs a row in the
  // key table too.
  for (const std::string& t : texts) {
    if (parts.count(t)) continue;
    EXPECT_TRUE(swept.count(t)) << "\"" << t << "\" has no row in tests/game/reliability/key_table.h";
  }
}

}  // namespace
}  // namespace sweep

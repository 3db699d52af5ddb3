#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bots {

/// Where money came from.
enum class Source { catch_sale, harvest, produce_sale, coins, bets, quests, count };
/// Where it went, besides the debt.
enum class Spending { plots, consumables, upgrades, count };

inline constexpr std::array<const char*, static_cast<std::size_t>(Source::count)> kSourceNames = {
    "catch", "harvest", "produce", "coins", "bets", "quests"};
inline constexpr std::array<const char*, static_cast<std::size_t>(Spending::count)> kSpendingNames = {
    "plots", "consumables", "upgrades"};

/// One season of one bot, as it played it: what it earned and spent by
/// kind, what it bought and used, the debt at the end of every day, and how
/// the game ended.
struct Ledger {
  std::array<long long, static_cast<std::size_t>(Source::count)> earned{};
  std::array<long long, static_cast<std::size_t>(Spending::count)> spent{};
  long long remitted = 0;
  long long interest = 0;
  /// Debt after each day's remittance; entry d is the end of day d + 1.
  std::vector<long long> debt_by_day;
  /// Counts by name: purchases ("plot", "net", "suit 1" ...), consumables
  /// used in the dive ("used net" ...), creatures caught and planted by kind.
  std::map<std::string, int> counts;
  int bets_won = 0, bets_drawn = 0, bets_lost = 0;
  int quests_claimed = 0;
  int dives = 0;
  int catches_tried = 0, catches_made = 0;

  bool won = false;
  /// The day count after the remittance that ended the game (1 to 30).
  int end_day = 0;
  long long final_debt = 0;
  /// Set when the bot could not go on through the scenes; the season stops there.
  std::string stuck;
  double played_seconds = 0;
  double run_seconds = 0;  ///< on the wall clock
  double cpu_seconds = 0;  ///< of processor time: the game's cost on one core
  /// Frames run and the seconds of this machine they took, by scene.
  std::map<std::string, std::pair<long long, double>> frame_costs;

  void earn(Source s, long long amount) { earned[static_cast<std::size_t>(s)] += amount; }
  void spend(Spending s, long long amount) { spent[static_cast<std::size_t>(s)] += amount; }
  void count(const std::string& what, int n = 1) { counts[what] += n; }
};

nlohmann::json to_json(const Ledger& ledger);
Ledger ledger_from_json(const nlohmann::json& j);

}  // namespace bots

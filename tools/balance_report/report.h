#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "balance_report/runner.h"

namespace balance {

/// Lower quartile, median and upper quartile.
struct Quartiles {
  double q1 = 0, median = 0, q3 = 0;
};
Quartiles quartiles(std::vector<double> values);

/// The seasons of one bot at one skill, summed up.
struct Group {
  std::string bot, skill;
  int games = 0;
  int wins = 0;
  int stuck = 0;
  /// The first reason a season of this group stopped, if any did.
  std::string first_stuck;
  Quartiles win_day;
  Quartiles debt_left;  ///< after the last day, in the games lost
  /// Means per game, by source of money and by spending.
  std::array<double, static_cast<std::size_t>(bots::Source::count)> earned{};
  std::array<double, static_cast<std::size_t>(bots::Spending::count)> spent{};
  double interest = 0;
  double bets_won_share = 0;  ///< of all bets made
  double catch_share = 0;     ///< gauge catches made of those tried
  /// Debt at the end of each day 1 to 30, over the games (a won game stays at 0).
  std::vector<Quartiles> debt_by_day;
  /// In how many games each counted thing happened at least once ("bought net" ...).
  std::map<std::string, int> games_with;
  /// Frames and the seconds they took, by scene, over all the group's games.
  std::map<std::string, std::pair<long long, double>> frame_costs;
  double run_seconds = 0;     ///< per game, processor time
  double played_seconds = 0;  ///< per game

  double win_share() const { return games > 0 ? static_cast<double>(wins) / games : 0; }
};

/// The results grouped by bot and skill, in the order they first appear.
std::vector<Group> summarise(const std::vector<Result>& results, int days);

/// The report's tables in Markdown.
std::string tables_markdown(const std::vector<Group>& groups, int seeds, int days, int workers, double wall_seconds);

/// Replaces the part of `document` between the report's markers with
/// `tables` (appending both when the markers are missing).
std::string with_tables(const std::string& document, const std::string& tables);

}  // namespace balance

#include "balance_report/report.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <fmt/format.h>

#include "bots/play/names.h"

namespace balance {

namespace {

constexpr const char* kBegin = "<!-- bot seasons: written by tools/balance, do not edit by hand -->";
constexpr const char* kEnd = "<!-- end of bot seasons -->";
// The debt table shows every few days; the plot shows them all.
constexpr int kDebtTableStep = 3;

std::string grouped(double v) {
  // Thousands separated by commas, whatever the machine's locale.
  const long long n = std::llround(v);
  std::string digits = std::to_string(n < 0 ? -n : n);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return n < 0 ? "-" + out : out;
}

std::string millions(double v) { return fmt::format("{:.2f} M", v / 1e6); }

std::string percent(double share) { return fmt::format("{:.0f} %", share * 100); }

std::string day_range(const Quartiles& q) {
  return fmt::format("{:.0f} / {:.0f} / {:.0f}", q.q1, q.median, q.q3);
}

}  // namespace

Quartiles quartiles(std::vector<double> v) {
  if (v.empty()) return {};
  std::sort(v.begin(), v.end());
  auto at = [&](double p) {
    // Linear between the two nearest ranks.
    const double x = p * static_cast<double>(v.size() - 1);
    const auto lo = static_cast<std::size_t>(std::floor(x));
    const auto hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (x - static_cast<double>(lo));
  };
  return {at(0.25), at(0.5), at(0.75)};
}

std::vector<Group> summarise(const std::vector<Result>& results, int days) {
  std::vector<Group> groups;
  auto group_of = [&](const Result& r) -> Group& {
    const std::string bot(bots::name_of(r.job.bot.kind));
    for (Group& g : groups) {
      if (g.bot == bot && g.skill == r.job.bot.skill.name) return g;
    }
    groups.push_back({});
    groups.back().bot = bot;
    groups.back().skill = r.job.bot.skill.name;
    return groups.back();
  };
  std::map<const Group*, std::vector<const Result*>> members;
  for (const Result& r : results) group_of(r);
  for (const Result& r : results) members[&group_of(r)].push_back(&r);

  for (Group& g : groups) {
    std::vector<double> win_days, debts_left;
    std::vector<std::vector<double>> debt_days(static_cast<std::size_t>(days));
    long long bets = 0, bets_won = 0, tried = 0, made = 0;
    for (const Result* r : members[&g]) {
      const bots::Ledger& l = r->ledger;
      ++g.games;
      if (!l.stuck.empty()) {
        ++g.stuck;
        if (g.first_stuck.empty()) g.first_stuck = l.stuck;
        continue;
      }
      if (l.won) {
        ++g.wins;
        win_days.push_back(l.end_day);
      } else {
        debts_left.push_back(static_cast<double>(l.final_debt));
      }
      for (std::size_t i = 0; i < l.earned.size(); ++i) g.earned[i] += static_cast<double>(l.earned[i]);
      for (std::size_t i = 0; i < l.spent.size(); ++i) g.spent[i] += static_cast<double>(l.spent[i]);
      g.interest += static_cast<double>(l.interest);
      for (int d = 0; d < days; ++d) {
        const auto at = static_cast<std::size_t>(d);
        debt_days[at].push_back(at < l.debt_by_day.size() ? static_cast<double>(l.debt_by_day[at])
                                                           : (l.won ? 0.0 : static_cast<double>(l.final_debt)));
      }
      for (const auto& [what, n] : l.counts) {
        if (n > 0) ++g.games_with[what];
      }
      bets += l.bets_won + l.bets_drawn + l.bets_lost;
      bets_won += l.bets_won;
      tried += l.catches_tried;
      made += l.catches_made;
      g.run_seconds += l.cpu_seconds;
      for (const auto& [scene, cost] : l.frame_costs) {
        g.frame_costs[scene].first += cost.first;
        g.frame_costs[scene].second += cost.second;
      }
      g.played_seconds += l.played_seconds;
    }
    const int played = g.games - g.stuck;
    if (played > 0) {
      for (double& e : g.earned) e /= played;
      for (double& s : g.spent) s /= played;
      g.interest /= played;
      g.run_seconds /= played;
      g.played_seconds /= played;
    }
    g.bets_won_share = bets > 0 ? static_cast<double>(bets_won) / static_cast<double>(bets) : 0;
    g.catch_share = tried > 0 ? static_cast<double>(made) / static_cast<double>(tried) : 0;
    g.win_day = quartiles(win_days);
    g.debt_left = quartiles(debts_left);
    for (auto& day : debt_days) g.debt_by_day.push_back(quartiles(day));
  }
  return groups;
}

std::string tables_markdown(const std::vector<Group>& groups, int seeds, int days, int workers, double wall_seconds) {
  std::ostringstream md;
  md << kBegin << "\n\n";
  md << fmt::format("{} seeds per bot and skill, {} days each; {} games on {} processes in {:.0f} s.\n\n", seeds, days,
                    seeds * static_cast<int>(groups.size()), workers, wall_seconds);

  md << "| bot | skill | games won | win day (lower quartile / median / upper quartile) | debt left when lost (median) |"
        " catches made on the gauge | bets won | processor seconds per game | times real time |\n";
  md << "|---|---|---:|---:|---:|---:|---:|---:|---:|\n";
  for (const Group& g : groups) {
    md << "| " << g.bot << " | " << g.skill << " | " << percent(g.win_share()) << " | "
       << (g.wins > 0 ? day_range(g.win_day) : "-") << " | "
       << (g.wins < g.games - g.stuck ? millions(g.debt_left.median) : "-") << " | " << percent(g.catch_share) << " | "
       << (g.bets_won_share > 0 ? percent(g.bets_won_share) : "-") << " | " << fmt::format("{:.1f}", g.run_seconds)
       << " | " << fmt::format("{:.0f}", g.run_seconds > 0 ? g.played_seconds / g.run_seconds : 0) << " |\n";
  }
  bool any_stuck = false;
  for (const Group& g : groups) any_stuck = any_stuck || g.stuck > 0;
  if (any_stuck) {
    md << "\nSeasons that could not be played to the end:\n\n";
    for (const Group& g : groups) {
      if (g.stuck > 0) md << "- " << g.bot << " (" << g.skill << "): " << g.stuck << ", first: " << g.first_stuck << "\n";
    }
  }

  md << "\n### Where the time goes: the game's own frames, by scene, over all games\n\n";
  std::map<std::string, std::pair<long long, double>> costs;
  long long games_played = 0;
  for (const Group& g : groups) {
    games_played += g.games - g.stuck;
    for (const auto& [scene, cost] : g.frame_costs) {
      costs[scene].first += cost.first;
      costs[scene].second += cost.second;
    }
  }
  md << "| scene | frames per game | microseconds per frame | times real time |\n|---|---:|---:|---:|\n";
  for (const auto& [scene, cost] : costs) {
    if (cost.first == 0) continue;
    const double us = cost.second * 1e6 / static_cast<double>(cost.first);
    md << "| " << scene << " | " << grouped(static_cast<double>(cost.first) / std::max<long long>(1, games_played)) << " | "
       << fmt::format("{:.1f}", us) << " | " << grouped(1e6 / 60 / us) << " |\n";
  }

  md << "\n### Money by source, per game\n\n| bot | skill |";
  for (const char* s : bots::kSourceNames) md << " " << s << " |";
  for (const char* s : bots::kSpendingNames) md << " spent on " << s << " |";
  md << " interest |\n|---|---|";
  for (std::size_t i = 0; i < bots::kSourceNames.size() + bots::kSpendingNames.size() + 1; ++i) md << "---:|";
  md << "\n";
  for (const Group& g : groups) {
    md << "| " << g.bot << " | " << g.skill << " |";
    for (double e : g.earned) md << " " << grouped(e) << " |";
    for (double s : g.spent) md << " " << grouped(s) << " |";
    md << " " << grouped(g.interest) << " |\n";
  }

  md << "\n### Debt at the end of the day (median, in millions of won; 0 once won)\n\n| day |";
  for (const Group& g : groups) md << " " << g.bot << " (" << g.skill << ") |";
  md << "\n|---:|";
  for (std::size_t i = 0; i < groups.size(); ++i) md << "---:|";
  md << "\n";
  for (int d = kDebtTableStep; d <= days; d += kDebtTableStep) {
    md << "| " << d << " |";
    for (const Group& g : groups) md << fmt::format(" {:.2f} |", g.debt_by_day[static_cast<std::size_t>(d - 1)].median / 1e6);
    md << "\n";
  }

  md << "\n### What each bot caught, planted, bought and used (share of its games)\n\n| |";
  for (const Group& g : groups) md << " " << g.bot << " (" << g.skill << ") |";
  md << "\n|---|";
  for (std::size_t i = 0; i < groups.size(); ++i) md << "---:|";
  md << "\n";
  std::vector<std::string> rows;
  for (const char* k : bots::kKindNames) {
    for (const char* verb : {"caught", "planted", "sold"}) rows.push_back(std::string(verb) + " " + k);
  }
  rows.push_back("bought plot");
  for (const char* p : bots::kPieceNames) {
    for (int level = 1; level <= 2; ++level) rows.push_back(std::string("upgraded ") + p + " to " + std::to_string(level));
  }
  for (const char* item : bots::kItemNames) {
    for (const char* verb : {"bought", "quest gave", "used"}) rows.push_back(std::string(verb) + " " + item);
  }
  for (const std::string& row : rows) {
    md << "| " << row << " |";
    for (const Group& g : groups) {
      const auto it = g.games_with.find(row);
      const int n = it == g.games_with.end() ? 0 : it->second;
      const int played = g.games - g.stuck;
      md << " " << percent(played > 0 ? static_cast<double>(n) / played : 0) << " |";
    }
    md << "\n";
  }
  md << "\n" << kEnd << "\n";
  return md.str();
}

std::string with_tables(const std::string& document, const std::string& tables) {
  const auto begin = document.find(kBegin);
  const auto end = document.find(kEnd);
  if (begin == std::string::npos || end == std::string::npos || end < begin) return document + "\n" + tables;
  std::string out = document.substr(0, begin) + tables;
  const auto after = end + std::string(kEnd).size();
  // The tables end with their own line break.
  out += document.substr(after < document.size() && document[after] == '\n' ? after + 1 : after);
  return out;
}

}  // namespace balance

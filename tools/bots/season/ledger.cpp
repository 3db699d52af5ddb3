/*
 * Writes a season's Ledger as JSON and reads it back. The two functions mirror each other, so a
 * field added to one needs the same key in the other. On reading, a missing single value falls
 * back to a default, while a missing group throws, except for the frame costs.
 */
#include "bots/season/ledger.h"

namespace bots {

nlohmann::json to_json(const Ledger& l) {
  nlohmann::json earned = nlohmann::json::object();
  // Amounts are keyed by name, so the name table must follow the enum's order; the saved form does
  // not depend on positions.
  for (std::size_t i = 0; i < l.earned.size(); ++i) earned[kSourceNames[i]] = l.earned[i];
  nlohmann::json spent = nlohmann::json::object();
  for (std::size_t i = 0; i < l.spent.size(); ++i) spent[kSpendingNames[i]] = l.spent[i];
  return {{"won", l.won},
          {"end_day", l.end_day},
          {"final_debt", l.final_debt},
          {"earned", earned},
          {"spent", spent},
          {"remitted", l.remitted},
          {"interest", l.interest},
          {"debt_by_day", l.debt_by_day},
          {"counts", l.counts},
          {"bets", {{"won", l.bets_won}, {"drawn", l.bets_drawn}, {"lost", l.bets_lost}}},
          {"quests_claimed", l.quests_claimed},
          {"dives", l.dives},
          {"catches", {{"tried", l.catches_tried}, {"made", l.catches_made}}},
          {"stuck", l.stuck},
          {"played_seconds", l.played_seconds},
          {"run_seconds", l.run_seconds},
          {"cpu_seconds", l.cpu_seconds},
          {"frame_costs", l.frame_costs}};
}

Ledger ledger_from_json(const nlohmann::json& j) {
  Ledger l;
  l.won = j.value("won", false);
  l.end_day = j.value("end_day", 0);
  // The LL matters: value() returns the type of its default, so a plain 0 would read the amount as
  // an int.
  l.final_debt = j.value("final_debt", 0LL);
  // The "earned" object itself must exist, but a source missing from it reads as 0.
  for (std::size_t i = 0; i < l.earned.size(); ++i) l.earned[i] = j.at("earned").value(kSourceNames[i], 0LL);
  for (std::size_t i = 0; i < l.spent.size(); ++i) l.spent[i] = j.at("spent").value(kSpendingNames[i], 0LL);
  l.remitted = j.value("remitted", 0LL);
  l.interest = j.value("interest", 0LL);
  l.debt_by_day = j.at("debt_by_day").get<std::vector<long long>>();
  l.counts = j.at("counts").get<std::map<std::string, int>>();
  l.bets_won = j.at("bets").value("won", 0);
  l.bets_drawn = j.at("bets").value("drawn", 0);
  l.bets_lost = j.at("bets").value("lost", 0);
  l.quests_claimed = j.value("quests_claimed", 0);
  l.dives = j.value("dives", 0);
  l.catches_tried = j.at("catches").value("tried", 0);
  l.catches_made = j.at("catches").value("made", 0);
  l.stuck = j.value("stuck", std::string());
  l.played_seconds = j.value("played_seconds", 0.0);
  l.run_seconds = j.value("run_seconds", 0.0);
  l.cpu_seconds = j.value("cpu_seconds", 0.0);
  // Each scene's pair is stored as a two-element array, frames first and then seconds. Without the
  // key the map stays empty.
  if (j.contains("frame_costs")) l.frame_costs = j.at("frame_costs").get<std::map<std::string, std::pair<long long, double>>>();
  return l;
}

}  // namespace bots

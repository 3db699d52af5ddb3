#include "bots/brain/plans.h"

#include <algorithm>
#include <cmath>

#include "game/quest/daily_quest_table.h"
#include "game/quest/quest_Data.h"
#include "game/state/Zuraviz.h"
#include "game/store/equipment_ladder.h"

namespace bots {

namespace {

constexpr int kLastDay = 30;
// The remittance below which interest is added.
constexpr int kInterestFree = 100000;
// A careful player buys only what pays back this much more than it costs.
constexpr double kPaybackMargin = 1.25;
// Consumables kept in stock at most, so money is not tied up in them.
constexpr int kItemStock = 2;
// The game plays two sittings a day, so a plot is planted about twice a day.
constexpr double kPlantingsPerDay = 2;
// A deeper zone costs some of the dive in travel; half of a speed gain
// turns into catches, the rest into faster travel.
constexpr double kDeeperShare = 0.8;
constexpr double kSpeedShare = 0.5;
// A mean coin is worth 6,000 won; a dive lasts about 100 s of stamina.
constexpr double kMeanCoin = 6000;
constexpr double kDiveSeconds = 100;
// What one use of a consumable is worth, in creatures of the current depth.
constexpr double kNetCreatures = 1.0;
constexpr double kBoostCreatures = 0.5;
constexpr double kItemSeconds = 10;
// Single-unit bets a careful player makes per visit while a betting quest counts.
constexpr int kQuestBets = 6;
// Quest states: claimed or not given yet, and done.
constexpr int kOffBoard = -1;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

double dive_seconds(const Knowledge& k) { return k.dives > 0 ? k.dive_seconds / k.dives : kDiveSeconds; }

}  // namespace

int Snapshot::days_to_use() const { return std::max(0, kLastDay - 1 - day); }

QuestWants read_quest_wants() {
  QuestWants w;
  const auto& quests = game::quest_Data::daily_quest_list;
  for (std::size_t i = 0; i < quests.size(); ++i) {
    if (quests[i].state == kOffBoard) continue;
    const game::DailyRule* rule = game::daily_rule(static_cast<int>(i));
    if (!rule) continue;
    for (const game::Need& n : rule->needs) {
      using Kind = game::Quantity::Kind;
      switch (n.what.kind) {
        case Kind::caught: w.keep_caught[at(n.what.index)] += n.target; break;
        case Kind::farmed: w.keep_farmed[at(n.what.index)] += n.target; break;
        case Kind::kinds_caught:
          for (int k = 0; k < kKinds; ++k) w.keep_caught[at(k)] += 1;
          break;
        case Kind::flipper_level: w.piece_level[flipper] = std::max(w.piece_level[flipper], n.target); break;
        case Kind::goggle_level: w.piece_level[goggle] = std::max(w.piece_level[goggle], n.target); break;
        case Kind::open_plots: w.plots = std::max(w.plots, n.target); break;
        case Kind::counter:
          if (n.what.index == 5 || n.what.index == 11) w.betting = true;
          if (n.what.index == 12) w.remit_at_least = std::max(w.remit_at_least, 500000);
          if (n.what.index == 21) w.remit_at_least = std::max(w.remit_at_least, 800000);
          break;
      }
    }
  }
  for (int k = 0; k < kKinds; ++k) {
    w.grow_for[at(k)] = std::max(0, w.keep_farmed[at(k)] - game::Zuraviz::farm_item_number[at(k)]);
  }
  return w;
}

double planting_gain(const Knowledge& k, int kind, double seconds_away) {
  const double gain = k.planted_worth(kind) - k.sale_worth(kind);
  const int grow = k.grow_seconds[at(kind)];
  if (grow <= 0 || grow <= seconds_away) return gain;
  // Not ready by the return: the plot is held into the next absence too.
  return gain * seconds_away / grow;
}

std::vector<int> choose_crops(const Knowledge& k, const std::array<int, kKinds>& available, int empty_plots,
                              double seconds_away, const QuestWants& wants) {
  std::array<int, kKinds> units{};
  std::array<int, kKinds> for_quest = wants.grow_for;
  for (int i = 0; i < kKinds; ++i) units[at(i)] = std::max(0, available[at(i)] - wants.keep_caught[at(i)]);
  std::vector<int> crops;
  while (static_cast<int>(crops.size()) < empty_plots) {
    int best = -1;
    double best_gain = 0;
    for (int i = 0; i < kKinds; ++i) {
      if (units[at(i)] <= 0) continue;
      double gain = planting_gain(k, i, seconds_away);
      // A farmed delivery still short of units comes first.
      if (for_quest[at(i)] > 0) gain += 1e9;
      if (gain > best_gain) {
        best = i;
        best_gain = gain;
      }
    }
    if (best < 0) break;
    crops.push_back(best);
    --units[at(best)];
    if (for_quest[at(best)] > 0) --for_quest[at(best)];
  }
  return crops;
}

std::vector<CatchSale> choose_catch_sales(BotKind bot, const Knowledge& k, const Snapshot& s, int keep_for_planting,
                                          const QuestWants& wants) {
  std::array<int, kKinds> spare{};
  for (int i = 0; i < kKinds; ++i) {
    spare[at(i)] = bot == BotKind::naive ? s.caught[at(i)] : std::max(0, s.caught[at(i)] - wants.keep_caught[at(i)]);
  }
  if (bot != BotKind::naive) {
    // The best units wait for the next planting round.
    std::vector<int> kept = choose_crops(k, spare, keep_for_planting, 1e9, QuestWants{});
    for (int kind : kept) --spare[at(kind)];
  }
  std::vector<CatchSale> sales;
  int quest_bets = bot == BotKind::careful && wants.betting ? kQuestBets : 0;
  // The betting quests count single bets: the cheapest units carry them.
  for (int i = 0; i < kKinds && quest_bets > 0; ++i) {
    while (spare[at(i)] > 0 && quest_bets > 0) {
      sales.push_back({i, 1, true});
      --spare[at(i)];
      --quest_bets;
    }
  }
  for (int i = 0; i < kKinds; ++i) {
    if (spare[at(i)] > 0) sales.push_back({i, spare[at(i)], bot == BotKind::gambler});
  }
  return sales;
}

std::array<int, kKinds> choose_produce_sales(const Snapshot& s, const QuestWants& wants) {
  std::array<int, kKinds> sales{};
  for (int i = 0; i < kKinds; ++i) sales[at(i)] = std::max(0, s.farmed[at(i)] - wants.keep_farmed[at(i)]);
  return sales;
}

double upgrade_gain_per_day(const Knowledge& k, const Snapshot& s, int piece) {
  const int level = s.level[at(piece)];
  if (level >= game::kTopEquipmentLevel) return 0;
  const int depth = s.level[suit] + 1;
  switch (piece) {
    case suit:
      return k.catches_per_dive() * (k.catch_worth(depth + 1) - k.catch_worth(depth)) * kDeeperShare;
    case goggle: {
      const double now = game::kGoggleCoinTime[at(level)], next = game::kGoggleCoinTime[at(level + 1)];
      return dive_seconds(k) * k.coin_pickup_share() * kMeanCoin * (1 / next - 1 / now);
    }
    case flipper: {
      const double now = game::kFlipperSpeed[at(level)], next = game::kFlipperSpeed[at(level + 1)];
      return k.catches_per_dive() * k.catch_worth(depth) * (next / now - 1) * kSpeedShare;
    }
    default: return 0;
  }
}

double item_worth(const Knowledge& k, const Snapshot& s, int item) {
  const double creature = k.catch_worth(s.level[suit] + 1);
  const double per_second = k.catches_per_dive() / dive_seconds(k);
  switch (item) {
    case net: return kNetCreatures * creature;
    case boost: return kBoostCreatures * creature;
    case double_catch: return kItemSeconds * per_second * creature;
    case stamina: return kItemSeconds * per_second * creature;
    default: return 0;
  }
}

namespace {

struct Candidate {
  Purchase p;
  double worth;  ///< what it brings by day 30 over what it costs
};

/// The upgrades that pay back before day 30, the best first.
std::vector<Candidate> paying_upgrades(const Knowledge& k, const Snapshot& s, const QuestWants& wants) {
  std::vector<Candidate> upgrades;
  for (int piece = 0; piece < kPieces; ++piece) {
    const int level = s.level[at(piece)];
    if (level >= game::kTopEquipmentLevel) continue;
    const int price = k.upgrade_price[at(piece)][at(level)];
    if (price <= 0) continue;
    double worth = upgrade_gain_per_day(k, s, piece) * s.days_to_use();
    // A quest that asks for the piece adds its reward: a few consumables' worth.
    if (wants.piece_level[at(piece)] > level) worth += 5 * item_worth(k, s, net);
    if (worth > price * kPaybackMargin) upgrades.push_back({{Purchase::What::upgrade, piece, price}, worth / price});
  }
  std::sort(upgrades.begin(), upgrades.end(), [](const Candidate& a, const Candidate& b) { return a.worth > b.worth; });
  return upgrades;
}

}  // namespace

long long best_unaffordable_upgrade(const Knowledge& k, const Snapshot& s, long long spare, const QuestWants& wants) {
  if (!k.store_seen) return 0;
  const std::vector<Candidate> upgrades = paying_upgrades(k, s, wants);
  return !upgrades.empty() && upgrades.front().p.price > spare ? upgrades.front().p.price : 0;
}

std::vector<Purchase> choose_purchases(const Knowledge& k, const Snapshot& s, long long spare, const QuestWants& wants) {
  std::vector<Purchase> out;
  if (!k.store_seen) return out;
  for (const Candidate& c : paying_upgrades(k, s, wants)) {
    if (c.p.price > spare) break;  // saving for the best one comes before anything cheaper
    out.push_back(c.p);
    spare -= c.p.price;
  }
  for (int item = 0; item < kItems; ++item) {
    const int price = k.item_price[at(item)];
    if (price <= 0 || item_worth(k, s, item) < price * kPaybackMargin) continue;
    for (int held = s.items[at(item)]; held < kItemStock && price <= spare; ++held) {
      out.push_back({Purchase::What::item, item, price});
      spare -= price;
    }
  }
  return out;
}

bool plot_pays(const Snapshot& s, int price, double unplanted_gain, const QuestWants& wants) {
  if (wants.plots > s.open_plots) return true;
  return kPlantingsPerDay * unplanted_gain * s.days_to_use() > price * kPaybackMargin;
}

int remittance(BotKind bot, const Snapshot& s, long long saving_for, const QuestWants& wants) {
  if (s.money >= s.debt) return s.debt;
  if (bot == BotKind::naive) return std::min(s.money, kInterestFree);
  const int days_left = std::max(1, kLastDay - s.day);
  const long long pace = (static_cast<long long>(s.debt) + days_left - 1) / days_left;
  long long target = saving_for > 0 ? kInterestFree : std::max<long long>(kInterestFree, pace);
  if (wants.remit_at_least > 0 && s.money - wants.remit_at_least >= 0) target = std::max<long long>(target, wants.remit_at_least);
  const long long amount = std::min<long long>(s.money, target);
  return static_cast<int>(amount);
}

}  // namespace bots

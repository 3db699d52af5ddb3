#include "bots/brain/knowledge.h"

#include <algorithm>

namespace bots {

namespace {
// Before its first dive a bot guesses what a dive brings home.
constexpr double kFirstGuessCatches = 10;
constexpr double kFirstGuessCoinShare = 0.5;
// The mean of the three coins (10,000, 5,000 and 3,000 won), equally likely.
constexpr double kMeanCoin = 6000;
}  // namespace

int Knowledge::planted_worth(int kind) const {
  const auto k = static_cast<std::size_t>(kind);
  return harvest_money[k] + produce_price[k];
}

double Knowledge::zone_worth(int zone) const {
  if (zone < 0 || zone > 2) return 0;
  const auto& w = zone_weight[static_cast<std::size_t>(zone)];
  double sum = 0, total = 0;
  for (int k = 0; k < kKinds; ++k) {
    sum += w[static_cast<std::size_t>(k)] * planted_worth(k);
    total += w[static_cast<std::size_t>(k)];
  }
  return total > 0 ? sum / total : 0;
}

double Knowledge::catches_per_dive() const { return dives > 0 ? static_cast<double>(catches) / dives : kFirstGuessCatches; }

double Knowledge::coin_pickup_share() const {
  if (dives == 0 || coin_interval_sum <= 0) return kFirstGuessCoinShare;
  // Coins that fell: the dive's seconds over its interval, summed over the dives.
  const double fell = dive_seconds / (coin_interval_sum / dives);
  return fell > 0 ? std::clamp(static_cast<double>(coin_money) / kMeanCoin / fell, 0.0, 1.0) : kFirstGuessCoinShare;
}

}  // namespace bots

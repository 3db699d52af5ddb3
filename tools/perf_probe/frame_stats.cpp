/*
 * Reduces a list of timings to median, p99, maximum and count by sorting its own copy and picking
 * values by nearest rank.
 */
#include "frame_stats.h"

#include <algorithm>
#include <cmath>

namespace probe {

Spread spread_of(std::vector<double> values) {
  Spread s;
  if (values.empty()) return s;
  std::sort(values.begin(), values.end());
  auto at = [&](double q) {
    // The rank counts from 1, hence the minus one: of 200 values p99 is rank 198, index 197. An
    // even count gives the lower middle value as median.
    const auto i = static_cast<std::size_t>(std::ceil(q * static_cast<double>(values.size()))) - 1;
    return values[std::min(values.size() - 1, i)];
  };
  s.median = at(0.5);
  s.p99 = at(0.99);
  s.max = values.back();
  s.count = static_cast<int>(values.size());
  return s;
}

}  // namespace probe

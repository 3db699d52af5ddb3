#include "bots/brain/schedule.h"

namespace bots {

namespace {
constexpr double kHour = 3600;
// Between the sittings of a day: an errand, a meal, work.
constexpr double kShortestBreak = 1 * kHour, kLongestBreak = 4 * kHour;
// After the day: a night's sleep, or a few hours on days played in one go.
constexpr double kShortestNight = 8 * kHour, kLongestNight = 12 * kHour;
constexpr double kShortestEvening = 1 * kHour, kLongestEvening = 3 * kHour;
constexpr double kShareOfNights = 0.5;
}  // namespace

Schedule::Day Schedule::next_day() {
  std::uniform_real_distribution<double> unit(0, 1);
  auto between = [&](double lo, double hi) { return lo + (hi - lo) * unit(random_); };
  Day d;
  d.break_seconds = between(kShortestBreak, kLongestBreak);
  d.after_seconds = unit(random_) < kShareOfNights ? between(kShortestNight, kLongestNight)
                                                   : between(kShortestEvening, kLongestEvening);
  return d;
}

}  // namespace bots

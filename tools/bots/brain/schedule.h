#pragma once

#include <cstdint>
#include <random>

namespace bots {

/// When a player comes back to the game: each in-game day is played in two
/// sittings, the first (the dive) and the second (the day's end at the ATM),
/// with a break between them and a longer one after the day. Half the days
/// end in the evening, with a night's sleep before the next; the other half
/// go on after a few hours. Drawn from the season's seed, the same for every
/// bot of that seed, so bots are compared over the same lives.
class Schedule {
 public:
  explicit Schedule(std::uint64_t seed) : random_(seed ^ 0x5ca1ab1eULL) {}

  struct Day {
    double break_seconds = 0;  ///< between the two sittings
    double after_seconds = 0;  ///< from the day's end to the next day's first sitting
  };
  Day next_day();

 private:
  std::mt19937_64 random_;
};

}  // namespace bots

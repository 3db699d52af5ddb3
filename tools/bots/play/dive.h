#pragma once

#include <array>
#include <random>

#include "bots/brain/bot.h"
#include "bots/play/names.h"

namespace bots {

class Hands;
class Eyes;

/// How a bot dives.
struct DiveOrders {
  Skill skill;
  /// What a creature of each kind is worth to the bot: it goes after the most.
  std::array<double, kKinds> worth{};
  /// Whether it uses the consumables it holds.
  bool use_items = true;
  /// The timing error's draws.
  std::mt19937_64* random = nullptr;
};

/// What a dive brought home.
struct DiveReport {
  std::array<int, kKinds> caught{};
  long long coin_money = 0;
  double seconds = 0;
  std::array<int, kItems> used{};
  int tries = 0;   ///< catches judged on the gauge
  int made = 0;    ///< of those, caught
  /// Seconds between falling coins during this dive.
  int coin_interval = 0;
};

/// From the sea scene's start (tutorial pages, start button) until it has
/// loaded the farm again: steers, catches, picks up coins, uses items, and
/// lets the stamina run out.
DiveReport dive(Hands& hands, Eyes& eyes, const DiveOrders& orders);

/// What the sea's depth zones hold, as its creatures' records say: weights of
/// each kind by zone. Read in the sea scene.
std::array<std::array<float, kKinds>, 3> read_zone_weights(Eyes& eyes);

}  // namespace bots

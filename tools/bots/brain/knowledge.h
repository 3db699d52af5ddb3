#pragma once

#include <array>

#include "bots/play/names.h"

namespace bots {

/// What a bot has read off the game so far: the planting list on the farm,
/// the price tags of the store, the creatures of the sea's depths, and what
/// its own dives brought home. It decides from this alone.
struct Knowledge {
  // The farm's planting list.
  std::array<int, kKinds> grow_seconds{};
  std::array<int, kKinds> harvest_money{};
  bool farm_seen = false;

  // The store's tags. 0 until the store has been visited.
  std::array<int, kKinds> catch_price{};
  std::array<int, kKinds> produce_price{};
  std::array<int, kItems> item_price{};
  /// upgrade_price[piece][level]: from that level to the next.
  std::array<std::array<int, 2>, kPieces> upgrade_price{};
  bool store_seen = false;

  // The sea: how likely each kind is to appear in each depth zone.
  std::array<std::array<float, kKinds>, 3> zone_weight{};
  bool sea_seen = false;

  // Its own dives, summed.
  int dives = 0;
  double dive_seconds = 0;
  int catches = 0;
  long long coin_money = 0;
  /// Seconds between falling coins during those dives, summed per dive.
  double coin_interval_sum = 0;

  /// What a planted unit of `kind` brings: its harvest money and the produce sold.
  int planted_worth(int kind) const;
  /// What a unit of `kind` sells for at the list price (0 before the first visit).
  int sale_worth(int kind) const { return catch_price[static_cast<std::size_t>(kind)]; }
  /// The mean worth (planted) of a creature of depth zone `zone` (0 to 2).
  double zone_worth(int zone) const;
  /// The mean worth of the creatures a diver of suit level `level` (1 to 3)
  /// goes after: those of the deepest zone she reaches.
  double catch_worth(int level) const { return zone_worth(level - 1); }
  /// Catches per dive so far, or a first guess before any dive.
  double catches_per_dive() const;
  /// The share of falling coins its dives picked up, or a first guess.
  double coin_pickup_share() const;
};

}  // namespace bots

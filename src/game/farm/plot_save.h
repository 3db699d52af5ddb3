#pragma once

#include <optional>

namespace engine {
class PrefStore;
}

namespace game {

/// Plots open from the start; the others are bought.
constexpr bool plot_always_open(int plot_number) { return plot_number >= 2 && plot_number <= 5; }

/// What one fish-farm plot keeps in the store, under "farm" N "_" field.
struct PlotRecord {
  /// As stored: bought, or one of the always-open plots.
  bool activated = false;
  bool farming = false;
  bool money_on = false;
  /// The planting counter, kept as stored: it goes below zero in play, no
  /// rule reads it, and every step on it saturates.
  int opportunity = 1;
  /// Held to the crop's growth time by the plot load; below zero reads as grown.
  int remaining_time = 0;
  /// The crop's resource index; when saving, none leaves the stored one as it was.
  std::optional<int> crop;
};

/// Plot `n`'s keys, with the defaults of a plot that never saved (the crop reads as 0).
PlotRecord load_plot(const engine::PrefStore& store, int n);
/// Writes plot `n`'s keys; the caller flushes.
void save_plot(engine::PrefStore& store, int n, const PlotRecord& record);

}  // namespace game

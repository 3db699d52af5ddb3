#pragma once

#include <array>
#include <string>
#include <vector>

namespace probe {

/// One pass of the frame loop: what the game did and what drawing it cost.
struct FrameRecord {
  double at_ms = 0;     ///< when the frame began, from the launch of the process
  double logic_ms = 0;  ///< the engine's step without drawing
  double draw_ms = 0;   ///< turning the draw list into pixels, present included
  double total_ms() const { return logic_ms + draw_ms; }
  std::string scene;    ///< the scene the frame showed (a switch takes effect after it)
  /// The renderer's own breakdown of draw_ms: upload, resolve, text, wait,
  /// draw, present, shader warm-up (ms), then rasters uploaded and texts rendered.
  std::array<double, 9> phases{};
};

/// Median, 99th percentile and maximum of a set of timings (0 for an empty set).
struct Spread {
  double median = 0;
  double p99 = 0;
  double max = 0;
  int count = 0;
};

Spread spread_of(std::vector<double> values);

}  // namespace probe

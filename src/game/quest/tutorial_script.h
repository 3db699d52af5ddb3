#pragma once

#include <optional>
#include <string>
#include <vector>

namespace game {

/// The debt collector's terms, typed out when a new game opens.
extern const char* const kCollectorLine;
/// The bubbles that close the first dive and the first harvest.
extern const char* const kAfterFirstDive;
extern const char* const kAfterFirstHarvest;

/// The father's eleven lines of the farm tour, line 0 first.
std::vector<std::string> tour_lines();
/// The three stamina tips that end the chain.
std::vector<std::string> stamina_tips();

/// What one tap of the tour does besides showing its line. `step` is the tap
/// counter after it was raised: 2 shows line 1, ..., 11 shows line 10.
struct TourStep {
  int line = 0;
  int hide_hilight = -1;  ///< -1: none
  int show_hilight = -1;
  /// Vertical move of the father's bubble, in canvas units (y up).
  float bubble_move = 0;
  std::optional<bool> touch_bg;  ///< shown or hidden; unset leaves it
  std::optional<bool> quest_bg;
  std::optional<bool> view_switch_copy;
  std::optional<bool> sea_sign_copy;
};

/// The tour's step `step`, or none once the tour has no more lines (from 12 on, and below 2).
std::optional<TourStep> tour_step(int step);

}  // namespace game

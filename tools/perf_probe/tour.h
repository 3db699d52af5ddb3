#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame_stats.h"

namespace probe {

class Session;

/// A moment that may cost a long frame: a scene switch or a panel opening.
struct Moment {
  std::string what;        ///< "start → story", "farm: panel_repay"
  double worst_ms = 0;     ///< the longest frame from the request until the result has shown a while
  double shown_after_ms = 0;  ///< from the request to the first whole frame of the result
  /// Each frame of the window: start (from launch), logic, draw, 1 if held.
  std::vector<std::array<double, 4>> frames;
  /// The same frames' drawing taken apart (FrameRecord::phases).
  std::vector<std::array<double, 9>> phases;
};

/// Frames of a scene (or a scene with a panel open) once it has settled.
struct Steady {
  std::string what;
  Spread logic;
  Spread draw;
  double rss_mib = 0;      ///< resident memory at the end
  double private_mib = 0;  ///< of which the process's own
};

struct TourResult {
  double first_frame_ms = 0;     ///< launch to the first whole frame
  double interactive_ms = 0;     ///< launch to the start button, tapping the title at its first frame
  double music_ready_ms = 0;     ///< launch to the title music's samples being ready
  /// The frames up to the first whole one: logic, draw, then the phases.
  std::vector<std::array<double, 11>> launch_frames;
  std::vector<std::pair<std::string, double>> startup;  ///< Session::startup()
  std::vector<Moment> moments;
  std::vector<Steady> steady;
  double peak_rss_mib = 0;
  double peak_private_mib = 0;  ///< the highest sampled private resident memory
  /// Where the resident memory was highest: ms from launch and the scene.
  double peak_at_ms = 0;
  std::string peak_scene;
  std::vector<std::string> notes;

  nlohmann::json to_json() const;
};

/// Plays the game from the title through the story to the farm, opens every
/// panel, and visits every other scene found in `scenes_dir` from the farm and
/// back, timing every frame.
TourResult run_tour(Session& session, const std::filesystem::path& scenes_dir);
/// Only the tour's start: the launch to the title's start button and music,
/// and the title's steady frames (about 9 s), for work on start-up.
TourResult run_launch(Session& session);
/// The tour's way to the farm, then the farm's panel `panel` (the bare farm
/// when empty) held open for `seconds`: one steady frame, long enough to
/// profile.
TourResult run_hold(Session& session, const std::string& panel, double seconds);

}  // namespace probe

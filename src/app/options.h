#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

/// Command-line options of `thirty-tides`.
struct Options {
  std::string scene = "start";
  bool scene_given = false;
  std::optional<std::string> screenshot;  ///< --screenshot FILE
  int frames = 1;                         ///< --frames N (screenshots)
  std::optional<std::string> script;      ///< --script FILE
  double dt = 1.0 / 60.0;                 ///< --dt SECONDS (headless)
  std::optional<std::string> data_dir;    ///< --data-dir DIR
  std::optional<std::uint64_t> seed;      ///< --seed N
  std::optional<std::string> language;    ///< --lang ko|en: shown instead of the player's choice
  bool headless = false;                  ///< --headless: run without a window
  double run_seconds = 0;                 ///< --run-for SECONDS: quit after that long (smoke tests)
  int window_width = 1280;
  int window_height = 720;
  bool fullscreen = false;
  bool help = false;
};

/// Parses argv; throws std::invalid_argument with a message for the user.
Options parse_options(int argc, char** argv);
const char* usage();

}  // namespace app

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/sdl/window_drawing.h"

namespace app {

/// Exit codes of `thirty-tides`, as --help lists them.
enum ExitCode : int {
  kExitOk = 0,
  kExitFailure = 1,  ///< could not start or run: no display, missing data, a file not written
  kExitUsage = 2,    ///< a bad command line, or a script line that cannot run
};

/// Command-line options of `thirty-tides`.
struct Options {
  struct WindowSize {
    int width = 0;
    int height = 0;
  };

  std::string scene = "start";
  bool scene_given = false;
  std::optional<std::string> screenshot;  ///< --screenshot FILE
  int frames = 1;                         ///< --frames N (screenshots)
  std::optional<std::string> script;      ///< --script FILE
  double dt = 1.0 / 60.0;                 ///< --dt SECONDS (headless)
  std::optional<std::string> data_dir;    ///< --data-dir DIR
  std::optional<std::string> asset_dir;   ///< --asset-dir DIR
  std::optional<std::uint64_t> seed;      ///< --seed N
  std::optional<std::string> language;    ///< --lang ko|en: shown instead of the player's choice
  bool headless = false;                  ///< --headless: run without a window
  double run_seconds = 0;                 ///< --run-for SECONDS: quit after that long (smoke tests)
  std::optional<WindowSize> window;       ///< --window WxH; else the size the player left it at
  std::optional<bool> fullscreen;         ///< --fullscreen / --windowed; else as the player left it
  engine::WindowDrawing drawing = engine::WindowDrawing::automatic;  ///< --renderer auto|gpu|software
  bool help = false;
  bool version = false;
};

/// Parses argv; throws std::invalid_argument with a message for the user.
Options parse_options(int argc, char** argv);
/// The --help text.
const char* usage();
/// The --version text.
std::string version_text();

}  // namespace app

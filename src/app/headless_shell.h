#pragma once

#include <filesystem>

#include "app/options.h"

namespace app {

/// --screenshot: runs the scene offscreen for the given frames and writes a PNG.
int run_screenshot(const Options& options, const std::filesystem::path& assets);
/// --script: plays a script headless; kExitOk, or kExitUsage on a bad line.
int run_script(const Options& options, const std::filesystem::path& assets);
/// --headless without a script: runs frames for --run-for seconds.
int run_headless(const Options& options, const std::filesystem::path& assets);

}  // namespace app

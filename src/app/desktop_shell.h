#pragma once

#include <filesystem>

#include "app/options.h"

namespace app {

/// Runs the game in a window until the player quits; returns the exit code.
int run_desktop(const Options& options, const std::filesystem::path& assets);

}  // namespace app

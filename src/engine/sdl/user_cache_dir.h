#pragma once

#include <filesystem>

namespace engine {

/// The game's folder in the user's cache folder, for files that can always be
/// made again: $XDG_CACHE_HOME or ~/.cache on Linux, ~/Library/Caches on
/// macOS, %LOCALAPPDATA% on Windows, the app's internal storage on Android.
/// Empty when the system names none. Not created here.
std::filesystem::path user_cache_dir();

}  // namespace engine

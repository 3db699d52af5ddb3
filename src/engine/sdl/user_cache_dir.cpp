/*
 * Builds the cache path from what the platform names, with one branch compiled per system, and
 * touches no disk.
 */
#include "engine/sdl/user_cache_dir.h"

#include <cstdlib>

#include <SDL.h>

namespace engine {

namespace {
// The Android branch uses neither this nor `from_env`, hence the attributes.
[[maybe_unused]] constexpr const char* kGameFolder = "thirty-tides";

// A variable set to nothing counts as unset.
[[maybe_unused]] std::filesystem::path from_env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? std::filesystem::path(v) : std::filesystem::path();
}
}  // namespace

std::filesystem::path user_cache_dir() {
#if defined(__ANDROID__)
  const char* internal = SDL_AndroidGetInternalStoragePath();
  return internal ? std::filesystem::path(internal) / "cache" : std::filesystem::path();
#elif defined(_WIN32)
  const auto base = from_env("LOCALAPPDATA");
  // An empty base is returned as it is; appending to it would give a relative path, under whatever
  // the working directory is.
  return base.empty() ? base : base / kGameFolder / "cache";
#elif defined(__APPLE__)
  const auto home = from_env("HOME");
  return home.empty() ? home : home / "Library" / "Caches" / kGameFolder;
#else
  // XDG: a relative XDG_CACHE_HOME is invalid and is ignored.
  if (auto xdg = from_env("XDG_CACHE_HOME"); !xdg.empty() && xdg.is_absolute()) return xdg / kGameFolder;
  const auto home = from_env("HOME");
  return home.empty() ? home : home / ".cache" / kGameFolder;
#endif
}

}  // namespace engine

/*
 * Locates the folder the game reads its data from and the one it saves to. For data, an ordered
 * candidate list is built from the options, the environment, the executable's folder and the build
 * settings, then searched for the first entry with a scenes folder. Saves follow a separate,
 * shorter chain of fallbacks.
 */
#include "app/data_paths.h"

#include <cstdlib>

#include <SDL.h>

#include "app/build_info.h"

namespace app {

namespace fs = std::filesystem;

namespace {

bool holds_scenes(const fs::path& assets) {
  // With an error code, a missing or unreadable path gives false instead of throwing, so the
  // search can continue.
  std::error_code ec;
  return fs::is_directory(assets / "scenes", ec);
}

}  // namespace

fs::path executable_dir() {
  char* base = SDL_GetBasePath();
  // An empty result makes data_candidates leave out both places relative to the executable.
  if (!base) return {};
  fs::path dir = base;
  SDL_free(base);
  return dir;
}

std::vector<DataCandidate> data_candidates(const Options& options, const fs::path& executable_dir) {
  std::vector<DataCandidate> out;
  if (options.asset_dir) out.push_back({*options.asset_dir, "--asset-dir", true});
  // A variable set to an empty string counts as unset.
  if (const char* env = std::getenv("TIDES_ASSET_DIR"); env && *env) out.push_back({env, "TIDES_ASSET_DIR", true});
  if (!executable_dir.empty()) {
    out.push_back({executable_dir / "assets", "next to the executable", false});
    out.push_back({(executable_dir / build_info::kDataFromExecutable / "assets").lexically_normal(),
                   "the installed data folder", false});
  }
  out.push_back({fs::path(build_info::kInstalledData) / "assets", "the install prefix", false});
  return out;
}

fs::path pick_asset_dir(const std::vector<DataCandidate>& candidates) {
  std::string looked;
  for (const auto& c : candidates) {
    if (holds_scenes(c.assets)) return c.assets;
    // Throwing here keeps a mistyped folder from being silently replaced by a later candidate.
    if (c.explicit_choice) {
      throw MissingData(c.source + " names " + c.assets.string() + ", which holds no scenes folder");
    }
    looked += "\n  " + c.assets.string() + " (" + c.source + ")";
  }
  throw MissingData("cannot find the game's data; looked in:" + looked +
                    "\nset TIDES_ASSET_DIR or --asset-dir to the assets folder");
}

fs::path find_asset_dir(const Options& options) { return pick_asset_dir(data_candidates(options, executable_dir())); }

fs::path save_dir(const Options& options) {
  if (options.data_dir) return *options.data_dir;
  char* pref = SDL_GetPrefPath("ThirtyTides", "thirty-tides");
  // Without a preference folder, the save location depends on the directory the game was started
  // from.
  if (!pref) return fs::current_path() / "thirty-tides-save";
  fs::path dir = pref;
  SDL_free(pref);
  return dir;
}

}  // namespace app

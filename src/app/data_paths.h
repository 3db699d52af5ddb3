#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/options.h"

namespace app {

/// One place the game's data may be, and where the idea came from (for the
/// message when nothing is found).
struct DataCandidate {
  std::filesystem::path assets;
  std::string source;
  /// Named by the user (--asset-dir, $TIDES_ASSET_DIR): used or refused, never passed over.
  bool explicit_choice = false;
};

/// No usable data folder; the message names every place looked in.
class MissingData : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The places the game's data ("assets", with "config" beside it) is looked
/// for, in order: --asset-dir, $TIDES_ASSET_DIR, "assets" next to the
/// executable (a build tree, an unpacked folder), the installed data folder
/// relative to the executable, then the one under the configured prefix.
std::vector<DataCandidate> data_candidates(const Options& options, const std::filesystem::path& executable_dir);
/// The first candidate holding a "scenes" folder. An explicit choice without
/// one, or no candidate at all, throws MissingData.
std::filesystem::path pick_asset_dir(const std::vector<DataCandidate>& candidates);
/// pick_asset_dir over data_candidates for this process.
std::filesystem::path find_asset_dir(const Options& options);
/// The folder of the running executable (SDL's base path).
std::filesystem::path executable_dir();

/// The folder of the saved game and the settings: --data-dir, else SDL's
/// per-user preference folder.
std::filesystem::path save_dir(const Options& options);

}  // namespace app

#pragma once

#include <filesystem>
#include <string>

#include "engine/save/pref_file_format.h"

namespace engine {

struct LoadedPrefs {
  PrefEntries entries;
  /// Empty when the file was clean or absent; otherwise what was done.
  std::string note;
};

/// Reads the store kept in `file`, never throwing. A file that cannot be read
/// at all is renamed aside to `<file>.damaged-<YYYYMMDD-HHMMSS>` and the last
/// good copy `<file>.bak` is read instead (or nothing). A file with some bad
/// entries gives the rest, and a copy of it is kept aside under the same kind
/// of name. A missing file with a `.bak` (a crash between the writer's two
/// renames) reads the `.bak`.
LoadedPrefs load_prefs_file(const std::filesystem::path& file);

/// A name next to `file` for setting a damaged copy aside, stamped with the
/// local time and unused so far.
std::filesystem::path damaged_path_for(const std::filesystem::path& file);

}  // namespace engine

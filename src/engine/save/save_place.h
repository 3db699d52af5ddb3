#pragma once

#include <filesystem>
#include <string>

#include "engine/save/file_system.h"

namespace engine {

/// Where a save named `file` really lives. A link is followed (a player may
/// keep the save in a synced folder), so the file it points to is read and
/// replaced, with its `.tmp` and `.bak` beside it. A link that cannot be
/// followed (a loop, or a target whose folder is gone) gives `file` itself,
/// and `note` says so. Anything else at `file` is the caller's to judge.
std::filesystem::path resolve_save_place(FileSystem& files, const std::filesystem::path& file, std::string& note);

/// An unused name next to `path` for moving something aside:
/// `<path>.<what>-<YYYYMMDD-HHMMSS>`, with "-2", "-3"... when taken.
std::filesystem::path aside_path_for(FileSystem& files, const std::filesystem::path& path, const char* what);

/// "a folder", "a link", ... for notes.
const char* describe(FileSystem::Type type);

}  // namespace engine

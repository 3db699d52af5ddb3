#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// Replaces `file` with `text` so that a crash at any moment leaves a whole
/// file behind: writes `<file>.tmp` in the same folder and fsyncs it, renames
/// the current file to `<file>.bak`, renames the temp file over `file`, then
/// fsyncs the folder. Creates the folder if it is missing. Blocking; call it
/// off the main thread. Returns an empty string on success, else what failed
/// (the step and the system error).
std::string write_file_atomically(const std::filesystem::path& file, std::string_view text);

/// The last good copy kept next to `file`.
std::filesystem::path backup_path_of(const std::filesystem::path& file);

}  // namespace engine

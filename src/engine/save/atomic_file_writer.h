#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/save/file_system.h"

namespace engine {

/// Receives one line about something the writer had to work around (a folder
/// where the save should be, a link that leads nowhere); never a value.
using WriterNote = std::function<void(const std::string& note)>;

/// Replaces `file` with `text` so that a crash or a power cut at any moment
/// leaves a whole file behind, old or new, and `file` itself always exists
/// once written:
///   1. write `<file>.tmp` and fsync it;
///   2. make `<file>.bak` a second name (a hard link) of the current file, or
///      a synced copy where the file system has no hard links;
///   3. rename the temp file over `file`; 4. fsync the folder.
/// A link at `file` is followed and its target replaced. A folder or any
/// other non-file in the place of the file, its `.tmp` or its `.bak` is
/// moved aside (`<name>.aside-<stamp>`) with a note, and the save goes on.
/// Creates the folder if it is missing. Blocking; call it off the main
/// thread. Returns an empty string on success, else what failed (the step
/// and the system error).
std::string write_file_atomically(FileSystem& files, const std::filesystem::path& file, std::string_view text,
                                  const WriterNote& note);

/// The same on the real file system, with notes on stderr.
std::string write_file_atomically(const std::filesystem::path& file, std::string_view text);

/// The last good copy kept next to `file`.
std::filesystem::path backup_path_of(const std::filesystem::path& file);

}  // namespace engine

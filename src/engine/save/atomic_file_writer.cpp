/*
 * Replaces a file by way of a temp file beside it, keeping the previous content under a .bak name.
 * Writer::write fixes the order: resolve the target, write and sync the temp file, back up the
 * current file or move an obstacle aside, rename, sync the folder. Helpers return an empty string
 * on success or a message, and a message ends the save; only a hard link that cannot be made here
 * has a fallback, a copy.
 */
#include "engine/save/atomic_file_writer.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#include <fmt/format.h>

#include "engine/save/save_place.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Type = FileSystem::Type;

std::string failure(std::string_view step, int error) {
  return fmt::format("{}: {}", step, std::generic_category().message(error));
}

// These errors mean that a second name cannot be made here, while a copy still may work. Any other
// error, such as a full disk, fails the backup and with it the save.
bool no_hard_links(int error) {
  return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == EXDEV || error == EMLINK ||
         error == ENOSYS;
}

// Holds references only, so the file system and the note callback must outlive it; it is built for
// a single call.
class Writer {
 public:
  Writer(FileSystem& files, const WriterNote& note) : files_(files), note_(note) {}

  std::string write(const fs::path& requested, std::string_view text) {
    std::string link_note;
    // Resolved first because the .tmp and .bak names derive from the result: rename works only
    // within one file system, and renaming onto a link would replace the link itself.
    const fs::path file = resolve_save_place(files_, requested, link_note);
    if (!link_note.empty()) tell(link_note);
    fs::path folder = file.parent_path();
    // A bare file name has an empty parent path, which could not be opened for the folder sync.
    if (folder.empty()) folder = ".";
    if (const int e = files_.create_directories(folder)) return failure("create the folder", e);

    fs::path temp = file;
    temp += ".tmp";
    // A temp file left by an interrupted save has to go first, since create refuses a name already
    // taken.
    if (std::string error = clear_the_way(temp); !error.empty()) return error;
    // The new content is complete and synced before the current file or its backup is touched, so
    // a failure up to here costs nothing but the temp file.
    if (std::string error = write_temp(temp, text); !error.empty()) {
      files_.remove(temp);
      return error;
    }

    // When the file is missing, neither branch runs: there is nothing to back up, and an existing
    // .bak stays as it is.
    const Type current = files_.type_of(file);
    if (current == Type::regular) {
      if (std::string error = keep_backup(file); !error.empty()) {
        files_.remove(temp);
        return error;
      }
    } else if (current != Type::missing) {
      if (std::string error = move_aside(file, current); !error.empty()) {
        files_.remove(temp);
        return error;
      }
    }
    // After a hard-link backup both names share one file. The rename points only `file` at the new
    // content, and .bak keeps the old.
    if (const int e = files_.rename(temp, file)) {
      files_.remove(temp);
      return failure("rename the temp file over the file", e);
    }
    // An error here is reported although the new content is already in place; what is in doubt is
    // whether the rename survives a power cut.
    if (const int e = files_.sync_folder(folder)) return failure("fsync the folder", e);
    return {};
  }

 private:
  void tell(const std::string& line) {
    if (note_) note_(line);
  }

  std::string move_aside(const fs::path& path, Type type) {
    const fs::path aside = aside_path_for(files_, path, "aside");
    if (const int e = files_.rename(path, aside)) {
      return failure(fmt::format("move {} out of the place of {}", describe(type), path.filename().string()), e);
    }
    tell(fmt::format("{} was {}; moved aside as {}", path.filename().string(), describe(type),
                     aside.filename().string()));
    return {};
  }

  /// Leaves nothing at `path`: a file or link left by an earlier attempt is
  /// removed (a link, not what it points to), anything else moved aside.
  std::string clear_the_way(const fs::path& path) {
    const Type type = files_.type_of(path);
    if (type == Type::missing) return {};
    if (type == Type::regular || type == Type::symlink) {
      if (const int e = files_.remove(path)) return failure(fmt::format("remove the old {}", path.filename().string()), e);
      return {};
    }
    return move_aside(path, type);
  }

  std::string write_temp(const fs::path& temp, std::string_view text) {
    FileSystem::Handle handle = -1;
    if (const int e = files_.create(temp, handle)) return failure("create the temp file", e);
    int e = files_.write(handle, text);
    const char* step = "write the temp file";
    if (e == 0) {
      e = files_.sync(handle);
      step = "fsync the temp file";
    }
    // Closes even after a failed write or sync so that the handle is not leaked; the earlier error
    // is the one reported.
    const int closed = files_.close(handle);
    if (e != 0) return failure(step, e);
    if (closed != 0) return failure("close the temp file", closed);
    return {};
  }

  /// `file` stays in place through the whole save: the backup is a second
  /// name for it, so there is no moment without a `file`.
  std::string keep_backup(const fs::path& file) {
    const fs::path bak = backup_path_of(file);
    if (std::string error = clear_the_way(bak); !error.empty()) return error;
    // Linking needs a free name, hence the clearing above.
    const int e = files_.link(file, bak);
    if (e == 0) return {};
    if (!no_hard_links(e)) return failure("keep the previous file as .bak", e);
    return copy_backup(file, bak);
  }

  std::string copy_backup(const fs::path& file, const fs::path& bak) {
    std::string previous;
    if (const int e = files_.read_all(file, previous)) return failure("read the previous file", e);
    // The copy gets its own temp name, "prefs.json.bak.tmp" for "prefs.json", so that a
    // half-written copy never carries the .bak name.
    fs::path bak_temp = bak;
    bak_temp += ".tmp";
    if (std::string error = clear_the_way(bak_temp); !error.empty()) return error;
    if (std::string error = write_temp(bak_temp, previous); !error.empty()) {
      files_.remove(bak_temp);
      return error;
    }
    if (const int e = files_.rename(bak_temp, bak)) {
      files_.remove(bak_temp);
      return failure("keep the previous file as .bak", e);
    }
    return {};
  }

  FileSystem& files_;
  const WriterNote& note_;
};

}  // namespace

fs::path backup_path_of(const fs::path& file) {
  fs::path bak = file;
  // Appends to the whole name: "prefs.json" gives "prefs.json.bak", not "prefs.bak".
  bak += ".bak";
  return bak;
}

std::string write_file_atomically(FileSystem& files, const fs::path& file, std::string_view text,
                                  const WriterNote& note) {
  return Writer(files, note).write(file, text);
}

std::string write_file_atomically(const fs::path& file, std::string_view text) {
  // Static because Writer keeps a reference to the callback; it is built on the first call.
  static const WriterNote to_stderr = [](const std::string& line) {
    std::fputs(fmt::format("PrefStore: {}\n", line).c_str(), stderr);
  };
  return write_file_atomically(real_file_system(), file, text, to_stderr);
}

}  // namespace engine

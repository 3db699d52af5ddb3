#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The few file operations a durable save is made of, one call per step, so
/// that a test can put a power cut between any two of them. Every call
/// returns 0 or the system error (an errno value); none throws, except a
/// test's own that stops the world.
class FileSystem {
 public:
  enum class Type { missing, regular, directory, symlink, other };
  using Handle = int;

  virtual ~FileSystem() = default;

  /// What stands at `path`, not following a link there.
  virtual Type type_of(const std::filesystem::path& path) = 0;
  /// Where the link at `path` points, as written in it.
  virtual std::optional<std::filesystem::path> read_link(const std::filesystem::path& path) = 0;
  virtual int create_directories(const std::filesystem::path& folder) = 0;
  virtual int read_all(const std::filesystem::path& file, std::string& text) = 0;

  /// Creates a file that must not exist yet (nor be a link) and opens it for writing.
  virtual int create(const std::filesystem::path& file, Handle& handle) = 0;
  virtual int write(Handle handle, std::string_view text) = 0;
  /// Makes the file's content durable.
  virtual int sync(Handle handle) = 0;
  virtual int close(Handle handle) = 0;
  /// Replaces `to` atomically.
  virtual int rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  /// A second name for the file `from`; `to` must not exist.
  virtual int link(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  /// Removes a file or a link (never what a link points to).
  virtual int remove(const std::filesystem::path& path) = 0;
  /// Makes the folder's names (creations, renames, removals) durable.
  virtual int sync_folder(const std::filesystem::path& folder) = 0;
};

/// The machine's own file system (POSIX calls).
FileSystem& real_file_system();

}  // namespace engine

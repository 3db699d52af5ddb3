#include "engine/save/atomic_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include <fmt/format.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string failure(std::string_view step, int error) {
  return fmt::format("{}: {}", step, std::generic_category().message(error));
}

std::string failure(std::string_view step, const std::error_code& error) {
  return fmt::format("{}: {}", step, error.message());
}

// Closes on every path out; a failing close after a successful fsync is still
// reported by the caller through close_checked.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int close_checked() {
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

int write_all(int fd, std::string_view text) {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return 0;
}

int fsync_retrying(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

std::string write_and_sync_temp(const fs::path& temp, std::string_view text) {
  FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (!fd.valid()) return failure("create the temp file", errno);
  if (const int e = write_all(fd.get(), text)) return failure("write the temp file", e);
  if (const int e = fsync_retrying(fd.get())) return failure("fsync the temp file", e);
  if (const int e = fd.close_checked()) return failure("close the temp file", e);
  return {};
}

std::string sync_folder(const fs::path& folder) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) return failure("open the folder", errno);
  const int e = fsync_retrying(fd.get());
  // Some file systems cannot fsync a folder; the renames are then as durable as
  // that file system allows.
  if (e != 0 && e != EINVAL && e != ENOTSUP) return failure("fsync the folder", e);
  return {};
}

}  // namespace

fs::path backup_path_of(const fs::path& file) {
  fs::path bak = file;
  bak += ".bak";
  return bak;
}

std::string write_file_atomically(const fs::path& file, std::string_view text) {
  fs::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return failure("create the folder", ec);

  fs::path temp = file;
  temp += ".tmp";
  if (std::string error = write_and_sync_temp(temp, text); !error.empty()) {
    ::unlink(temp.c_str());
    return error;
  }

  // From here until the second rename the only whole copy may be the .bak;
  // opening the store falls back to it when the file is missing.
  const fs::path bak = backup_path_of(file);
  const bool had_file = ::rename(file.c_str(), bak.c_str()) == 0;
  if (!had_file && errno != ENOENT) {
    const int e = errno;
    ::unlink(temp.c_str());
    return failure("keep the previous file as .bak", e);
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    const int e = errno;
    if (had_file) ::rename(bak.c_str(), file.c_str());
    ::unlink(temp.c_str());
    return failure("rename the temp file over the file", e);
  }
  return sync_folder(folder);
}

}  // namespace engine

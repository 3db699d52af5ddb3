/*
 * Carries out the FileSystem steps with POSIX calls and the standard filesystem library. Most
 * methods turn a failure into the errno value they return, with 0 for success, while type_of and
 * read_link answer directly. The object has no state of its own, so one shared instance serves
 * every caller; an open handle is a plain file descriptor that the caller must close.
 */
#include "engine/save/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Repeats a call that a signal interrupted; any other error is returned at once.
int retrying(int (*call)(int), int fd) {
  while (call(fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

class PosixFileSystem final : public FileSystem {
 public:
  Type type_of(const fs::path& path) override {
    struct stat st {};
    // ENOTDIR means a parent in the path is not a folder, so nothing can stand there. Other
    // failures, such as denied access, give `other`, so that an unknown is not mistaken for a free
    // name.
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? Type::missing : Type::other;
    if (S_ISREG(st.st_mode)) return Type::regular;
    if (S_ISDIR(st.st_mode)) return Type::directory;
    if (S_ISLNK(st.st_mode)) return Type::symlink;
    return Type::other;
  }

  std::optional<fs::path> read_link(const fs::path& path) override {
    std::error_code ec;
    fs::path target = fs::read_symlink(path, ec);
    if (ec) return std::nullopt;
    return target;
  }

  int create_directories(const fs::path& folder) override {
    std::error_code ec;
    fs::create_directories(folder, ec);
    return ec ? ec.value() : 0;
  }

  int read_all(const fs::path& file, std::string& text) override {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    text.clear();
    char buffer[16384];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        // errno is saved before close, which may overwrite it. After a read error, text holds the
        // part read so far.
        const int e = n < 0 ? errno : 0;
        ::close(fd);
        return e;
      }
      text.append(buffer, static_cast<std::size_t>(n));
    }
  }

  int create(const fs::path& file, Handle& handle) override {
    // O_EXCL makes the call fail with EEXIST when the name is taken, even by a dangling link. The
    // umask may narrow the 0644 mode.
    handle = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    return handle < 0 ? errno : 0;
  }

  int write(Handle handle, std::string_view text) override {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
      // write may accept fewer bytes than asked, so the loop goes on from where it stopped.
      const ssize_t n = ::write(handle, data, left);
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      data += n;
      left -= static_cast<std::size_t>(n);
    }
    return 0;
  }

  int sync(Handle handle) override { return retrying(::fsync, handle); }

  // Not retried on EINTR: Linux has by then released the descriptor, and a second close could hit
  // one that another thread just opened.
  int close(Handle handle) override { return ::close(handle) == 0 ? 0 : errno; }

  int rename(const fs::path& from, const fs::path& to) override {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
  }

  int link(const fs::path& from, const fs::path& to) override {
    return ::link(from.c_str(), to.c_str()) == 0 ? 0 : errno;
  }

  // unlink refuses a folder, so only files and links go this way.
  int remove(const fs::path& path) override { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

  int sync_folder(const fs::path& folder) override {
    // fsync needs a descriptor, and a folder can only be opened for reading.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int e = retrying(::fsync, fd);
    ::close(fd);
    // Some file systems cannot fsync a folder; the renames are then as
    // durable as that file system allows.
    return e == EINVAL || e == ENOTSUP ? 0 : e;
  }
};

}  // namespace

FileSystem& real_file_system() {
  static PosixFileSystem posix;
  return posix;
}

}  // namespace engine

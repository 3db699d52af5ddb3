#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

/// One background thread that makes text snapshots of a file durable, so the
/// main thread never waits for fsync. Only the newest queued snapshot is
/// written. The thread touches nothing but the snapshots handed to it and the
/// (unchanging) path.
class SnapshotWriter {
 public:
  /// Starts the writer thread for `file`.
  explicit SnapshotWriter(std::filesystem::path file);
  /// Writes what is still queued, then stops the thread.
  ~SnapshotWriter();
  SnapshotWriter(const SnapshotWriter&) = delete;
  SnapshotWriter& operator=(const SnapshotWriter&) = delete;

  /// Queues `text`, replacing any snapshot not yet started. `key_count` is only
  /// for the error log line, which never shows the text.
  void submit(std::string text, std::size_t key_count);
  /// Blocks until every submitted snapshot is written or has failed.
  void wait_until_idle();

 private:
  struct Snapshot {
    std::string text;
    std::size_t key_count = 0;
    std::uint64_t sequence = 0;
  };

  void run();
  void report_failure(const std::string& error, std::size_t key_count);

  const std::filesystem::path file_;
  std::mutex mutex_;
  std::condition_variable work_ready_;
  std::condition_variable work_done_;
  std::optional<Snapshot> pending_;
  std::uint64_t submitted_ = 0;
  std::uint64_t finished_ = 0;
  bool stopping_ = false;
  // Writer thread only: the same failure again (disk still full) logs nothing.
  std::string last_reported_error_;
  // Last, so that every member above exists before the thread starts.
  std::thread thread_;
};

}  // namespace engine

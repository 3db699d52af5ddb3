#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "engine/save/pref_changes.h"
#include "engine/save/pref_file_format.h"

namespace engine {

/// One background thread that keeps the saved copy of a store: it holds its
/// own copy of the entries, applies the changes each flush hands it, and
/// writes the whole file (atomic replace) from that copy, so the main thread
/// pays only for what changed and never waits for fsync. Changes that arrive
/// while a write is under way are written together by the next one. The
/// thread touches nothing but its copy, the changes handed to it and the
/// (unchanging) path.
class SnapshotWriter {
 public:
  /// Starts the writer thread for `file`, whose entries are `saved` now.
  SnapshotWriter(std::filesystem::path file, PrefEntries saved);
  /// Writes what is still queued, then stops the thread.
  ~SnapshotWriter();
  SnapshotWriter(const SnapshotWriter&) = delete;
  SnapshotWriter& operator=(const SnapshotWriter&) = delete;

  /// Queues the changes since the last flush for writing; costs the caller
  /// only the hand-over of `changes` (empty changes still rewrite the file).
  void submit(PrefChanges changes);
  /// Blocks until every submitted change is written or has failed.
  void wait_until_idle();

 private:
  void run();
  void report_failure(const std::string& error, std::size_t key_count);

  const std::filesystem::path file_;
  // Writer thread only: the entries as the next write will save them.
  PrefEntries saved_;
  std::mutex mutex_;
  std::condition_variable work_ready_;
  std::condition_variable work_done_;
  PrefChanges pending_;
  bool has_pending_ = false;
  std::uint64_t submitted_ = 0;
  std::uint64_t finished_ = 0;
  bool stopping_ = false;
  // Writer thread only: the same failure again (disk still full) logs nothing.
  std::string last_reported_error_;
  // Last, so that every member above exists before the thread starts.
  std::thread thread_;
};

}  // namespace engine

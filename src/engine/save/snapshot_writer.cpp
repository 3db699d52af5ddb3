/*
 * Saves preference changes on a background thread. Submitted changes collect in one pending set
 * under the mutex; the loop takes the whole set, releases the lock, applies it to its own copy and
 * rewrites the file. Two counters tie the sides together: one rises per submission, the other
 * catches up after a write attempt, and waiters sleep until they match.
 */
#include "engine/save/snapshot_writer.h"

#include <cstdio>
#include <utility>

#include <fmt/format.h>

#include "engine/platform/thread_priority.h"
#include "engine/save/atomic_file_writer.h"

namespace engine {

SnapshotWriter::SnapshotWriter(std::filesystem::path file, PrefEntries saved)
    : file_(std::move(file)), saved_(std::move(saved)), thread_([this] { run(); }) {}

SnapshotWriter::~SnapshotWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  work_ready_.notify_one();
  thread_.join();
}

void SnapshotWriter::submit(PrefChanges changes) {
  {
    std::lock_guard lock(mutex_);
    if (has_pending_) {
      pending_.merge(std::move(changes));
    } else {
      pending_ = std::move(changes);
      has_pending_ = true;
    }
    ++submitted_;
  }
  work_ready_.notify_one();
}

void SnapshotWriter::wait_until_idle() {
  std::unique_lock lock(mutex_);
  work_done_.wait(lock, [this] { return finished_ == submitted_; });
}

void SnapshotWriter::run() {
  // Writing a large store takes milliseconds: on busy cores it must not take
  // them from the frame that asked for it.
  lower_this_thread_priority();
  std::unique_lock lock(mutex_);
  for (;;) {
    work_ready_.wait(lock, [this] { return has_pending_ || stopping_; });
    if (!has_pending_) return;  // stopping, and nothing left to write
    PrefChanges changes = std::exchange(pending_, {});
    has_pending_ = false;
    // Read under the same lock as the take, so it covers exactly the submissions merged into this
    // batch: three submits during one write move finished_ on by three after the next.
    const std::uint64_t sequence = submitted_;
    lock.unlock();

    // The copy keeps these changes even if the write fails, so the next submission's write
    // includes them.
    changes.apply_to(saved_);
    const std::string error = write_file_atomically(file_, serialise_prefs(saved_));
    if (error.empty()) {
      last_reported_error_.clear();
    } else {
      report_failure(error, saved_.size());
    }

    lock.lock();
    finished_ = sequence;
    work_done_.notify_all();
  }
}

void SnapshotWriter::report_failure(const std::string& error, std::size_t key_count) {
  if (error == last_reported_error_) return;
  last_reported_error_ = error;
  const std::string line =
      fmt::format("PrefStore: could not save {} ({} keys kept in memory): {}\n",
                  file_.filename().string(), key_count, error);
  std::fputs(line.c_str(), stderr);
}

}  // namespace engine

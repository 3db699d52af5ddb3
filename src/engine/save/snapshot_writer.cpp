#include "engine/save/snapshot_writer.h"

#include <cstdio>
#include <utility>

#include <fmt/format.h>

#include "engine/save/atomic_file_writer.h"

namespace engine {

SnapshotWriter::SnapshotWriter(std::filesystem::path file)
    : file_(std::move(file)), thread_([this] { run(); }) {}

SnapshotWriter::~SnapshotWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  work_ready_.notify_one();
  thread_.join();
}

void SnapshotWriter::submit(std::string text, std::size_t key_count) {
  {
    std::lock_guard lock(mutex_);
    pending_ = Snapshot{std::move(text), key_count, ++submitted_};
  }
  work_ready_.notify_one();
}

void SnapshotWriter::wait_until_idle() {
  std::unique_lock lock(mutex_);
  work_done_.wait(lock, [this] { return finished_ == submitted_; });
}

void SnapshotWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    work_ready_.wait(lock, [this] { return pending_.has_value() || stopping_; });
    if (!pending_) return;  // stopping, and nothing left to write
    Snapshot snapshot = std::move(*pending_);
    pending_.reset();
    lock.unlock();

    const std::string error = write_file_atomically(file_, snapshot.text);
    if (error.empty()) {
      last_reported_error_.clear();
    } else {
      report_failure(error, snapshot.key_count);
    }

    lock.lock();
    finished_ = snapshot.sequence;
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

#include "engine/save/pref_store.h"

#include <cmath>
#include <cstdio>
#include <type_traits>
#include <utility>

#include <fmt/format.h>

#include "engine/save/pref_file_format.h"
#include "engine/save/pref_file_loader.h"
#include "engine/save/snapshot_writer.h"

namespace engine {

struct PrefStore::Impl {
  PrefEntries entries;
  std::string recovery_note;
  // Null for a store that lives in memory only.
  std::unique_ptr<SnapshotWriter> writer;
  // What the next flush hands the writer (file-backed stores only).
  PrefChanges changes;

  void put(std::string_view key, Value value) {
    if (writer) changes.set(key, value);
    if (const auto it = entries.find(key); it != entries.end()) {
      it->second = std::move(value);
    } else {
      entries.emplace(std::string(key), std::move(value));
    }
  }
};

namespace {

template <typename T>
const T* find_as(const PrefEntries& entries, std::string_view key) {
  const auto it = entries.find(key);
  if (it == entries.end()) return nullptr;
  return std::get_if<T>(&it->second);
}

}  // namespace

PrefStore::PrefStore(std::filesystem::path file) : impl_(std::make_unique<Impl>()) {
  LoadedPrefs loaded = load_prefs_file(file);
  impl_->entries = std::move(loaded.entries);
  impl_->recovery_note = std::move(loaded.note);
  impl_->writer = std::make_unique<SnapshotWriter>(std::move(file), impl_->entries);
}

PrefStore::PrefStore() : impl_(std::make_unique<Impl>()) {}

// The writer's destructor writes what is queued before the thread stops.
PrefStore::~PrefStore() = default;

int PrefStore::get_int(std::string_view key, int fallback) const {
  const auto it = impl_->entries.find(key);
  return it == impl_->entries.end() ? fallback : exact_int(it->second).value_or(fallback);
}

float PrefStore::get_float(std::string_view key, float fallback) const {
  const auto it = impl_->entries.find(key);
  return it == impl_->entries.end() ? fallback : exact_float(it->second).value_or(fallback);
}

std::string PrefStore::get_string(std::string_view key, std::string_view fallback) const {
  const std::string* v = find_as<std::string>(impl_->entries, key);
  return v ? *v : std::string(fallback);
}

bool PrefStore::has_key(std::string_view key) const { return impl_->entries.contains(key); }

void PrefStore::set_int(std::string_view key, int value) { impl_->put(key, value); }

void PrefStore::set_float(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    // JSON cannot hold it, and a NaN volume or stamina would poison the game
    // on the next start; the key keeps what it had.
    std::fputs(fmt::format("PrefStore: ignored a non-finite float for key \"{}\"\n", key).c_str(),
               stderr);
    return;
  }
  impl_->put(key, value);
}

void PrefStore::set_string(std::string_view key, std::string_view value) { impl_->put(key, std::string(value)); }

void PrefStore::delete_key(std::string_view key) {
  if (const auto it = impl_->entries.find(key); it != impl_->entries.end()) {
    impl_->entries.erase(it);
    if (impl_->writer) impl_->changes.erase(key);
  }
}

void PrefStore::delete_all() {
  impl_->entries.clear();
  if (impl_->writer) impl_->changes.clear_all();
}

void PrefStore::flush() {
  if (!impl_->writer) return;
  // Only what changed goes over; the writer keeps its own copy of the rest.
  impl_->writer->submit(std::exchange(impl_->changes, {}));
}

bool PrefStore::has_unflushed_changes() const { return impl_->writer && !impl_->changes.empty(); }

void PrefStore::wait_until_written() {
  if (impl_->writer) impl_->writer->wait_until_idle();
}

const std::map<std::string, PrefStore::Value, std::less<>>& PrefStore::entries() const {
  return impl_->entries;
}

const std::string& PrefStore::recovery_note() const { return impl_->recovery_note; }

}  // namespace engine

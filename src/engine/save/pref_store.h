#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// The game's persistent key-value store: int (32-bit), float (32-bit) and
/// string values. Writes stay in memory until flush().
/// Use it from one thread (the main thread); only the disk work of flush()
/// runs on the store's own writer thread.
class PrefStore {
 public:
  using Value = std::variant<int, float, std::string>;

  /// Opens (or starts) the store kept in `file`. A damaged file never throws:
  /// the store starts with what can still be read, or the last good copy, and
  /// the damaged file is kept aside next to it.
  explicit PrefStore(std::filesystem::path file);
  /// A store that lives in memory only (tests, benchmarks).
  PrefStore();
  /// Waits for flushed snapshots to reach the disk; unflushed writes are lost.
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  /// `fallback` when the key is absent or holds another type, unless that
  /// value converts exactly (a float holding 66000.0 reads as the int 66000).
  int get_int(std::string_view key, int fallback) const;
  float get_float(std::string_view key, float fallback) const;
  std::string get_string(std::string_view key, std::string_view fallback) const;
  bool has_key(std::string_view key) const;

  /// A key holds one value: writing it with another type replaces the old one.
  void set_int(std::string_view key, int value);
  /// A NaN or infinity is refused (the file could not hold it): the key keeps
  /// what it had and one line goes to stderr.
  void set_float(std::string_view key, float value);
  /// Strings are UTF-8; bytes that are not are saved as U+FFFD.
  void set_string(std::string_view key, std::string_view value);
  void delete_key(std::string_view key);
  void delete_all();

  /// Takes a snapshot now and makes it durable (atomic replace) on a
  /// background writer; the newest snapshot wins. Costs the caller only the
  /// keys written since the last flush, however large the store.
  /// A failed write keeps the data in memory and logs one line (no values).
  void flush();
  /// Keys written (or deleted) since the last flush; always false for a store
  /// in memory only.
  bool has_unflushed_changes() const;
  /// Blocks until every flushed snapshot is on disk (exit, app to background).
  void wait_until_written();

  /// Every key and value, ordered by key.
  const std::map<std::string, Value, std::less<>>& entries() const;
  /// What happened at open, for the log: empty, or why the file was set aside.
  const std::string& recovery_note() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine

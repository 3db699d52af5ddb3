#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/save/pref_store.h"

namespace engine {

/// What happened to a store's entries between two flushes, in a form that
/// costs the same whatever the size of the store: whether everything was
/// deleted first, then each touched key's last value (nullopt: deleted).
struct PrefChanges {
  bool cleared = false;
  std::map<std::string, std::optional<PrefStore::Value>, std::less<>> edits;

  void set(std::string_view key, const PrefStore::Value& value);
  void erase(std::string_view key);
  void clear_all();
  bool empty() const { return !cleared && edits.empty(); }

  /// Applies these changes to `entries`, in order.
  void apply_to(std::map<std::string, PrefStore::Value, std::less<>>& entries) const;
  /// Adds `later` after these, as one set of changes.
  void merge(PrefChanges later);
};

}  // namespace engine

/*
 * Folds a run of writes and deletions into the last state of each touched key, so replaying them
 * takes at most one wipe and then one step per key.
 */
#include "engine/save/pref_changes.h"

#include <utility>

namespace engine {

void PrefChanges::set(std::string_view key, const PrefStore::Value& value) {
  if (auto it = edits.find(key); it != edits.end()) {
    it->second = value;
  } else {
    edits.emplace(std::string(key), value);
  }
}

void PrefChanges::erase(std::string_view key) {
  if (auto it = edits.find(key); it != edits.end()) {
    it->second.reset();
  } else {
    edits.emplace(std::string(key), std::nullopt);
  }
}

void PrefChanges::clear_all() {
  cleared = true;
  // Edits made before the wipe no longer matter; those recorded from here on are replayed after
  // it.
  edits.clear();
}

void PrefChanges::apply_to(std::map<std::string, PrefStore::Value, std::less<>>& entries) const {
  if (cleared) entries.clear();
  for (const auto& [key, value] : edits) {
    if (value) {
      entries.insert_or_assign(key, *value);
    } else {
      entries.erase(key);
    }
  }
}

void PrefChanges::merge(PrefChanges later) {
  if (later.cleared) {
    *this = std::move(later);
    return;
  }
  for (auto& [key, value] : later.edits) edits.insert_or_assign(key, std::move(value));
}

}  // namespace engine

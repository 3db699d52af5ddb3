#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <list>
#include <unordered_map>
#include <utility>

namespace engine {

/// Map with a byte budget: inserting past the budget drops the least recently
/// used entries. The entry just inserted is never dropped, so one item larger
/// than the whole budget still works (it goes on the next insert). Entries the
/// keep-rule holds on to stay too, so the cache may run over for a while.
template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
 public:
  using KeepRule = std::function<bool(const Value&)>;
  using EvictNote = std::function<void(const Key&)>;

  explicit LruCache(std::size_t capacity_bytes) : capacity_(capacity_bytes) {}

  /// Entries for which `keep` holds are never dropped for the budget.
  void set_keep_rule(KeepRule keep) { keep_ = std::move(keep); }
  /// Told of every entry dropped for the budget (not of erase or clear).
  void set_evict_note(EvictNote note) { evicted_ = std::move(note); }

  /// The value for `key`, marked as most recently used, or nullptr.
  Value* find(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->value;
  }

  /// Stores `value` (replacing any old one) and evicts down to the budget.
  Value& insert(const Key& key, Value value, std::size_t bytes) {
    erase(key);
    order_.push_front(Entry{key, std::move(value), bytes});
    index_.emplace(key, order_.begin());
    used_ += bytes;
    evict(true, order_.size());
    return order_.front().value;
  }
  /// Evicts towards the budget now, as an insert would but the newest entry
  /// included and at most `most` entries: for when what the keep-rule holds
  /// has changed.
  void trim(std::size_t most) { evict(false, most); }

  void erase(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return;
    used_ -= it->second->bytes;
    order_.erase(it->second);
    index_.erase(it);
  }

  void clear() {
    index_.clear();
    order_.clear();
    used_ = 0;
  }

  std::size_t size() const { return order_.size(); }
  std::size_t bytes_used() const { return used_; }
  std::size_t capacity_bytes() const { return capacity_; }

 private:
  struct Entry {
    Key key;
    Value value;
    std::size_t bytes;
  };
  /// Oldest first, skipping those the keep-rule holds (and the newest entry
  /// when `spare_newest`), at most `most` of them.
  void evict(bool spare_newest, std::size_t most) {
    for (auto it = order_.end(); used_ > capacity_ && most > 0 && it != order_.begin();) {
      auto victim = --it;
      if (spare_newest && victim == order_.begin()) break;
      if (keep_ && keep_(victim->value)) continue;
      ++it;
      --most;
      used_ -= victim->bytes;
      index_.erase(victim->key);
      if (evicted_) evicted_(victim->key);
      order_.erase(victim);
    }
  }

  std::size_t capacity_;
  std::size_t used_ = 0;
  KeepRule keep_;
  EvictNote evicted_;
  std::list<Entry> order_;
  std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> index_;
};

}  // namespace engine

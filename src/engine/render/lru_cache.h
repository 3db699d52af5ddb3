#pragma once

#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

namespace engine {

/// Map with a byte budget: inserting past the budget drops the least recently
/// used entries. The entry just inserted is never dropped, so one item larger
/// than the whole budget still works (it goes on the next insert).
template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
 public:
  explicit LruCache(std::size_t capacity_bytes) : capacity_(capacity_bytes) {}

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
    while (used_ > capacity_ && order_.size() > 1) {
      Entry& victim = order_.back();
      used_ -= victim.bytes;
      index_.erase(victim.key);
      order_.pop_back();
    }
    return order_.front().value;
  }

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
  std::size_t capacity_;
  std::size_t used_ = 0;
  std::list<Entry> order_;
  std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> index_;
};

}  // namespace engine

#include "engine/render/lru_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(LruCache, EvictsLeastRecentlyUsedPastTheBudget) {
  engine::LruCache<std::string, std::unique_ptr<int>> cache(100);
  cache.insert("a", std::make_unique<int>(1), 40);
  cache.insert("b", std::make_unique<int>(2), 40);
  ASSERT_NE(cache.find("a"), nullptr);  // "b" is now the oldest
  cache.insert("c", std::make_unique<int>(3), 40);
  EXPECT_EQ(cache.find("b"), nullptr);
  const auto* a = cache.find("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(**a, 1);
  EXPECT_EQ(cache.bytes_used(), 80u);

  cache.insert("a", std::make_unique<int>(10), 50);  // replacing re-counts the bytes
  EXPECT_EQ(cache.bytes_used(), 90u);
  a = cache.find("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(**a, 10);

  cache.insert("huge", std::make_unique<int>(4), 500);  // alone over budget: kept until the next insert
  EXPECT_NE(cache.find("huge"), nullptr);
  EXPECT_EQ(cache.find("a"), nullptr);
  EXPECT_EQ(cache.bytes_used(), 500u);
}

TEST(LruCache, KeptEntriesOutliveTheBudgetAndEvictionsAreTold) {
  engine::LruCache<int, int> cache(20);
  std::vector<int> evicted;
  cache.set_evict_note([&](const int& key) { evicted.push_back(key); });
  cache.set_keep_rule([](const int& value) { return value < 0; });  // negative values are in use
  cache.insert(1, -1, 10);
  cache.insert(2, 2, 10);
  cache.insert(3, 3, 10);  // over budget: 2 goes, 1 is kept though older
  EXPECT_EQ(evicted, std::vector<int>{2});
  EXPECT_NE(cache.find(1), nullptr);
  cache.insert(4, -4, 10);  // 3 goes; 1 and 4 stay even though they overrun
  cache.insert(5, -5, 10);
  EXPECT_EQ(evicted, (std::vector<int>{2, 3}));
  EXPECT_EQ(cache.bytes_used(), 30u);
  cache.erase(1);
  EXPECT_EQ(evicted, (std::vector<int>{2, 3})) << "an erase is not an eviction";
}

TEST(LruCache, TrimBringsTheCacheBackWithinItsBudgetOnceEntriesAreLetGo) {
  engine::LruCache<int, int> cache(20);
  int pinned_from = 1;  // values at or above are in use
  cache.set_keep_rule([&](const int& value) { return value >= pinned_from; });
  for (int k = 1; k <= 5; ++k) cache.insert(k, k, 10);  // all in use: 50 bytes against 20
  EXPECT_EQ(cache.bytes_used(), 50u);
  cache.trim(5);
  EXPECT_EQ(cache.bytes_used(), 50u) << "nothing in use is dropped";

  pinned_from = 5;  // only the newest is still in use
  cache.trim(2);    // a few at a time, oldest first
  EXPECT_EQ(cache.find(1), nullptr);
  EXPECT_EQ(cache.find(2), nullptr);
  EXPECT_EQ(cache.bytes_used(), 30u);
  pinned_from = 6;  // none: the newest may go too, but only down to the budget
  cache.trim(5);
  EXPECT_EQ(cache.bytes_used(), 20u);
  EXPECT_EQ(cache.find(3), nullptr);
  EXPECT_NE(cache.find(4), nullptr);
  EXPECT_NE(cache.find(5), nullptr);
}

}  // namespace

#include "engine/render/lru_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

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

}  // namespace

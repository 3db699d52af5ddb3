/*
 * Checks that pending changes, collected per flush and merged in order, turn a saved map into what
 * the same writes would have given one by one. Each case lists its flushes; the loop folds them
 * into one PrefChanges and applies that once to a copy of the saved entries.
 */
#include "engine/save/pref_changes.h"

#include <gtest/gtest.h>

namespace {

using engine::PrefChanges;
using Entries = std::map<std::string, engine::PrefStore::Value, std::less<>>;

TEST(PrefChanges, ApplyAndMergeGiveWhatTheWritesGaveInOrder) {
  const Entries saved{{"a", 1}, {"b", 2.5f}, {"c", std::string("x")}};
  struct Case {
    const char* what;
    std::vector<PrefChanges> flushes;  // merged in order before applying
    Entries expected;
  };
  // Lets a case build its PrefChanges inside the table from a lambda holding the writes in order.
  auto changes = [](auto&& build) {
    PrefChanges c;
    build(c);
    return c;
  };
  const Case cases[] = {
      {"nothing", {PrefChanges{}}, saved},
      {"a write and a delete", {changes([](PrefChanges& c) {
         c.set("a", 7);
         c.erase("c");
       })},
       {{"a", 7}, {"b", 2.5f}}},
      {"the last write of a key wins, across flushes",
       {changes([](PrefChanges& c) { c.set("d", 1); }), changes([](PrefChanges& c) {
          c.erase("d");
          c.set("d", std::string("back"));
        })},
       {{"a", 1}, {"b", 2.5f}, {"c", std::string("x")}, {"d", std::string("back")}}},
      {"delete all, then write", {changes([](PrefChanges& c) {
         c.set("a", 9);
         c.clear_all();
         c.set("e", 5);
       })},
       {{"e", 5}}},
      {"a write before a later flush's delete all is gone",
       {changes([](PrefChanges& c) { c.set("z", 1); }), changes([](PrefChanges& c) { c.clear_all(); })},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrefChanges merged;
    // Order matters: in the last case z is set first and the later clear_all must remove it along
    // with a, b and c.
    for (const PrefChanges& f : c.flushes) merged.merge(f);
    Entries entries = saved;
    merged.apply_to(entries);
    EXPECT_EQ(entries, c.expected);
  }
}

}  // namespace

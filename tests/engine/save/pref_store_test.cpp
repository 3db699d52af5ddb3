/*
 * Tests the store as the game uses it: setters change memory, flush hands a snapshot to be
 * written, and wait_until_written or the destructor makes sure it has reached the file. Most tests
 * write through one store and then open a second one on the same path, so they compare what is on
 * disk and not what the first store remembers. An empty recovery_note on the second store shows
 * that the file was read without repairs. Others cover type changes, refused values, the backup
 * and a folder that cannot be written.
 */
#include "engine/save/pref_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/save/pref_file_format.h"
#include "engine/save/temp_dir.h"

namespace {

using engine::PrefEntries;
using engine::PrefStore;
using store_test::files_starting_with;
using store_test::read_text;

class PrefStoreFileTest : public ::testing::Test {
 protected:
  store_test::TempDir dir_;
  // Built from dir_, so it must stay declared after it.
  std::filesystem::path file_ = dir_.path() / "prefs.json";

  // Opens a new store on each call and returns a copy that outlives it. It sees just what is on
  // disk at that moment, so a test with a store still open has to wait for the write first.
  PrefEntries reopened_entries() const { return PrefStore(file_).entries(); }
};

TEST_F(PrefStoreFileTest, EveryTypeRoundTripsThroughTheFile) {
  // Covers the limits of int, an empty string, an empty key and JSON kept as plain text. The NUL
  // in "escapes" is appended as a char, because a literal converted to a string would end at it.
  const PrefEntries written = {
      {"Zuraviz_money", 0},
      {"Zuraviz_debt", 10000000},
      {"int_min", std::numeric_limits<int>::min()},
      {"int_max", std::numeric_limits<int>::max()},
      {"minus_one", -1},
      {"Zuraviz_hp", 100.0f},
      {"Bgm_volume", 0.35f},
      {"lasttime", std::string("2026-12-23 10:00:00")},
      {"empty", std::string()},
      {"escapes", std::string("quote\" backslash\\ newline\n tab\t nul") + '\0' + "end"},
      {"unicode", std::string("T\xC3\xBCte \xF0\x9F\x90\xA2")},
      {"daily_quest", std::string(R"([{"id":3,"done":false}])")},
      {"key with spaces", 7},
      {"", std::string("empty key")},
  };
  {
    PrefStore store(file_);
    for (const auto& [key, value] : written) {
      // The key is captured as &k = key because C++17 does not allow a lambda to capture a
      // structured binding by its own name.
      std::visit(
          [&, &k = key](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // if constexpr drops the branches for other types; with a plain if, set_int(k, v)
            // would have to compile for a string too.
            if constexpr (std::is_same_v<T, int>) store.set_int(k, v);
            else if constexpr (std::is_same_v<T, float>) store.set_float(k, v);
            else store.set_string(k, v);
          },
          value);
    }
    store.flush();
    store.wait_until_written();
  }
  PrefStore reopened(file_);
  EXPECT_EQ(reopened.entries(), written);
  EXPECT_EQ(reopened.recovery_note(), "");
}

TEST_F(PrefStoreFileTest, DestructorWaitsForTheLastFlush) {
  {
    PrefStore store(file_);
    // There is deliberately no wait_until_written here, so the entry can reach the file in time
    // only if the destructor waits.
    store.set_int("isNew", 0);
    store.flush();
  }
  EXPECT_EQ(reopened_entries(), (PrefEntries{{"isNew", 0}}));
}

TEST_F(PrefStoreFileTest, WritesWithoutFlushStayInMemory) {
  {
    // The store goes out of scope with an unflushed change. Destroying it must not save: no file
    // may appear.
    PrefStore store(file_);
    store.set_int("isNew", 0);
    EXPECT_EQ(store.get_int("isNew", 1), 0);
  }
  EXPECT_FALSE(std::filesystem::exists(file_));
  EXPECT_TRUE(reopened_entries().empty());
}

TEST_F(PrefStoreFileTest, UnflushedChangesAreKnownUntilTheFlush) {
  PrefStore store(file_);
  EXPECT_FALSE(store.has_unflushed_changes());
  store.set_int("isNew", 1);
  EXPECT_TRUE(store.has_unflushed_changes());
  store.flush();
  EXPECT_FALSE(store.has_unflushed_changes());
  store.delete_key("isNew");
  EXPECT_TRUE(store.has_unflushed_changes()) << "a delete is a change too";
  store.flush();
  // The store is already empty at this point, as its one key was deleted and flushed, and
  // delete_all must still count as a change.
  store.delete_all();
  EXPECT_TRUE(store.has_unflushed_changes());
  EXPECT_FALSE(PrefStore().has_unflushed_changes()) << "a store in memory has nothing to flush";
}

TEST(PrefStoreTest, GettersReturnTheFallbackForAbsentKeysAndOtherTypes) {
  PrefStore store;
  store.set_int("i", 5);
  store.set_float("f", 2.5f);
  store.set_string("s", "x");
  // One row gives the expected result of every getter for a key. The fallbacks are -7, -7.5f and
  // "fallback", none of which is stored, so a returned fallback is easy to tell from a value. For
  // f, 2.5 is not whole, so get_int gives -7.
  struct Row {
    const char* key;
    int as_int;
    float as_float;
    const char* as_string;
    bool present;
  };
  const Row rows[] = {
      {"i", 5, 5.0f, "fallback", true},  // an int that a float holds exactly reads as a float
      {"f", -7, 2.5f, "fallback", true},
      {"s", -7, -7.5f, "x", true},
      {"missing", -7, -7.5f, "fallback", false},
      {"I", -7, -7.5f, "fallback", false},  // keys are case-sensitive
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    EXPECT_EQ(store.get_int(row.key, -7), row.as_int);
    EXPECT_EQ(store.get_float(row.key, -7.5f), row.as_float);
    EXPECT_EQ(store.get_string(row.key, "fallback"), row.as_string);
    EXPECT_EQ(store.has_key(row.key), row.present);
  }
}

TEST_F(PrefStoreFileTest, WritingAnotherTypeReplacesTheValue) {
  {
    PrefStore store(file_);
    store.set_int("k", 1);
    store.set_string("k", "text");
    // A key holds one value of one type. Once the string is set, the earlier 1 must be gone and
    // not linger as an int beside it.
    EXPECT_EQ(store.get_int("k", -1), -1);
    EXPECT_EQ(store.get_string("k", ""), "text");
    store.set_float("k", 0.75f);
    EXPECT_EQ(store.get_string("k", "none"), "none");
    EXPECT_EQ(store.entries().size(), 1u);
    store.flush();
  }
  // A stale copy left in another section would show up as a dropped entry.
  PrefStore reopened(file_);
  EXPECT_EQ(reopened.entries(), (PrefEntries{{"k", 0.75f}}));
  EXPECT_EQ(reopened.recovery_note(), "");
}

TEST_F(PrefStoreFileTest, NonFiniteFloatsAreRefusedAndTheKeyKeepsItsValue) {
  // A refused write must leave everything as it was: the same type keeps 0.5f, the int under
  // "level" is neither replaced nor removed, and "fresh" is not created.
  const float refused[] = {std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()};
  {
    PrefStore store(file_);
    store.set_float("Effect_volume", 0.5f);
    store.set_int("level", 2);
    for (const float value : refused) {
      SCOPED_TRACE(value);
      store.set_float("Effect_volume", value);
      store.set_float("level", value);
      store.set_float("fresh", value);
      EXPECT_EQ(store.get_float("Effect_volume", -1.0f), 0.5f);
      EXPECT_EQ(store.get_int("level", -1), 2);
      EXPECT_FALSE(store.has_key("fresh"));
    }
    store.flush();
  }
  PrefStore reopened(file_);
  EXPECT_EQ(reopened.entries(), (PrefEntries{{"Effect_volume", 0.5f}, {"level", 2}}));
  EXPECT_EQ(reopened.recovery_note(), "");
}

TEST_F(PrefStoreFileTest, DeletesReachTheFileAtTheNextFlush) {
  PrefStore store(file_);
  store.set_int("quest3", 4);
  store.set_int("quest5", 1);
  store.set_string("daily_quest", "[]");
  store.flush();
  store.wait_until_written();

  store.delete_key("quest5");
  // Deleting a key that does not exist must be harmless and must not disturb the delete before it.
  store.delete_key("never_written");
  store.flush();
  store.wait_until_written();
  // The first store is still open here, so this read depends on the wait just above.
  EXPECT_EQ(reopened_entries(), (PrefEntries{{"daily_quest", std::string("[]")}, {"quest3", 4}}));

  store.delete_all();
  EXPECT_TRUE(store.entries().empty());
  store.flush();
  store.wait_until_written();
  // The empty store is written out, not left as the old file.
  ASSERT_TRUE(std::filesystem::exists(file_));
  PrefStore reopened(file_);
  EXPECT_TRUE(reopened.entries().empty());
  EXPECT_EQ(reopened.recovery_note(), "");
}

TEST_F(PrefStoreFileTest, FlushTakesItsSnapshotAtOnce) {
  PrefStore store(file_);
  store.set_int("Zuraviz_money", 100);
  store.flush();
  // Changed after the flush but possibly before the file is written. If the writer looked at the
  // live entries instead of a snapshot, 200 could end up on disk.
  store.set_int("Zuraviz_money", 200);  // not flushed
  store.wait_until_written();
  EXPECT_EQ(PrefStore(file_).get_int("Zuraviz_money", -1), 100);
  EXPECT_EQ(store.get_int("Zuraviz_money", -1), 200);
}

// The flushes follow each other without waiting, and just the final state matters. The last i is
// 399, which is divisible by 3, so all three keys end on that round and odd_third is 399.0f.
TEST_F(PrefStoreFileTest, NewestSnapshotWinsAfterManyFlushes) {
  constexpr int kFlushes = 400;
  PrefStore store(file_);
  for (int i = 0; i < kFlushes; ++i) {
    store.set_int("counter", i);
    store.set_string("label", "state " + std::to_string(i));
    if (i % 3 == 0) store.set_float("odd_third", static_cast<float>(i));
    store.flush();
  }
  store.wait_until_written();
  // Comparing the raw text also catches leftovers of an older snapshot that a lenient reader might
  // pass over.
  EXPECT_EQ(read_text(file_), engine::serialise_prefs(store.entries()));
  PrefStore reopened(file_);
  EXPECT_EQ(reopened.get_int("counter", -1), kFlushes - 1);
  EXPECT_EQ(reopened.get_string("label", ""), "state " + std::to_string(kFlushes - 1));
  EXPECT_EQ(reopened.get_float("odd_third", -1.0f), 399.0f);
}

TEST_F(PrefStoreFileTest, ThePreviousFileIsKeptAsBak) {
  PrefStore store(file_);
  store.set_int("day", 1);
  store.flush();
  // Makes sure day 1 is a file on disk before the second flush, since that file is what the .bak
  // must hold afterwards.
  store.wait_until_written();
  store.set_int("day", 2);
  store.flush();
  store.wait_until_written();

  const engine::ParsedPrefs bak = engine::parse_prefs(read_text(dir_.path() / "prefs.json.bak"));
  EXPECT_EQ(bak.outcome, engine::ParsedPrefs::Outcome::clean);
  EXPECT_EQ(bak.entries, (PrefEntries{{"day", 1}}));
  EXPECT_EQ(reopened_entries(), (PrefEntries{{"day", 2}}));
  EXPECT_TRUE(files_starting_with(dir_.path(), "prefs.json.tmp").empty());
}

TEST_F(PrefStoreFileTest, WriterFailureKeepsTheDataAndLogsOneLineWithoutValues) {
  // A regular file where the folder should be: no write can succeed.
  const std::filesystem::path blocker = dir_.path() / "blocker";
  store_test::write_text(blocker, "not a folder");
  const std::filesystem::path file = blocker / "prefs.json";

  PrefStore store(file);
  store.set_int("Zuraviz_money", 4242424);
  store.set_string("lasttime", "secret-text-value");
  store.set_float("Bgm_volume", 0.125f);

  ::testing::internal::CaptureStderr();
  store.flush();
  // The failure has to happen before the captured output is read, so each flush is followed by a
  // wait.
  store.wait_until_written();
  store.flush();  // the same failure again stays quiet
  store.wait_until_written();
  const std::string log = ::testing::internal::GetCapturedStderr();

  // Two failed flushes give one line break in total, so the repeated failure added nothing to the
  // log.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  // The line may give the number of keys, here the three set above, but none of their values.
  EXPECT_NE(log.find("3 keys"), std::string::npos) << log;
  EXPECT_EQ(log.find("4242424"), std::string::npos) << log;
  EXPECT_EQ(log.find("secret-text-value"), std::string::npos) << log;
  EXPECT_EQ(log.find("0.125"), std::string::npos) << log;
  // A failed write must not cost the player anything in memory.
  EXPECT_EQ(store.get_int("Zuraviz_money", 0), 4242424);

  // Once the folder can be made, the next flush saves everything kept.
  std::filesystem::remove(blocker);
  // Nothing was set since the failures, so this flush has to write changes that the earlier
  // flushes already took but could not save.
  store.flush();
  store.wait_until_written();
  EXPECT_EQ(PrefStore(file).entries(), store.entries());
}

}  // namespace

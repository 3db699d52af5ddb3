/*
 * Opens a PrefStore on damaged, missing or odd files and checks what it recovers, what it sets
 * aside and what it reports. Each DamageCase gives the starting prefs.json and .bak with the
 * expected result, and one parameterised test runs them all. Recovery happens while the store is
 * constructed, so the files must be in place first. The test then flushes and opens the file again
 * to see that the damage is gone for good. Two further tests cover the names of the damaged copies
 * and the wording of the note.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/save/pref_file_format.h"
#include "engine/save/pref_store.h"
#include "engine/save/temp_dir.h"

namespace {

using engine::PrefEntries;
using engine::PrefStore;
using store_test::files_starting_with;
using store_test::read_text;
using store_test::write_text;

const std::string kGood =
    R"({"format":1,"ints":{"Zuraviz_money":500},"floats":{"Bgm_volume":0.25},)"
    R"("strings":{"lasttime":"2026-12-23 10:00:00"}})";
const PrefEntries kGoodEntries = {
    {"Zuraviz_money", 500},
    {"Bgm_volume", 0.25f},
    {"lasttime", std::string("2026-12-23 10:00:00")},
};

// In ints, b is text, c, f and g are too large, d has a fraction and i is null. f is 2147483648,
// one past the largest int, while e is exactly the smallest and stays. h is written 1e2 but is the
// whole number 100. In floats, x and zz lie beyond float range, and y reads as 3.0f.
const std::string kMixed =
    R"({"format":1,)"
    R"("ints":{"a":1,"b":"x","c":3000000000,"d":1.5,"e":-2147483648,"f":2147483648,)"
    R"("g":99999999999999999999,"h":1e2,"i":null},)"
    R"("floats":{"v":0.5,"w":"no","x":1e39,"y":3,"z":null,"zz":-1e39},)"
    R"("strings":{"s":"ok","t":5,"u":[1]},)"
    R"("extra":true})";
const PrefEntries kMixedGood = {
    {"a", 1},
    {"e", std::numeric_limits<int>::min()},
    {"h", 100},
    {"v", 0.5f},
    {"y", 3.0f},
    {"s", std::string("ok")},
};

// The closing braces are at the end of kGood, so its first half can never be whole JSON.
const std::string kTruncated = kGood.substr(0, kGood.size() / 2);

// State of prefs.json after opening and before any flush. A file that cannot be read at all is
// gone from its name, while one that is partly readable stays byte for byte, with a copy set
// aside.
enum class MainAfterOpen { absent, unchanged };

struct DamageCase {
  const char* name;
  // nullopt means the file is not created at all, which differs from an empty string: that creates
  // a file of zero bytes, and this counts as damage.
  std::optional<std::string> main;
  std::optional<std::string> bak;
  PrefEntries expected;
  // Contents of the damaged copies set aside, in any order.
  std::vector<std::string> set_aside;
  MainAfterOpen main_after;
  bool note_expected;
};

// GoogleTest finds this by argument-dependent lookup and uses it in messages, so a failure shows
// the case name instead of a dump of the struct.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

// The .bak matters when the main file is missing or unreadable. In good_main_damaged_bak nothing
// is set aside and no note is expected, though the backup is truncated. In key_in_two_sections the
// int is kept and the string under the same key is lost.
std::vector<DamageCase> damage_cases() {
  // The explicit length of 14 is needed because the first byte is NUL. Without it the constructor
  // would stop there and give an empty string.
  const std::string garbage("\x00\xFF\xFE garbage \x01\x02", 14);
  return {
      {"truncated", kTruncated, std::nullopt, {}, {kTruncated}, MainAfterOpen::absent, true},
      {"garbage_bytes", garbage, std::nullopt, {}, {garbage}, MainAfterOpen::absent, true},
      {"empty_file", "", std::nullopt, {}, {""}, MainAfterOpen::absent, true},
      {"top_level_array", "[1,2,3]", std::nullopt, {}, {"[1,2,3]"}, MainAfterOpen::absent, true},
      {"top_level_string", "\"hi\"", std::nullopt, {}, {"\"hi\""}, MainAfterOpen::absent, true},
      {"no_format", R"({"ints":{"a":1}})", std::nullopt, {}, {R"({"ints":{"a":1}})"},
       MainAfterOpen::absent, true},
      {"future_format", R"({"format":2,"ints":{"a":1}})", std::nullopt, {},
       {R"({"format":2,"ints":{"a":1}})"}, MainAfterOpen::absent, true},
      {"bad_entries_among_good", kMixed, std::nullopt, kMixedGood, {kMixed},
       MainAfterOpen::unchanged, true},
      {"section_not_an_object", R"({"format":1,"ints":[1,2],"floats":{"v":0.5}})", std::nullopt,
       {{"v", 0.5f}}, {R"({"format":1,"ints":[1,2],"floats":{"v":0.5}})"},
       MainAfterOpen::unchanged, true},
      {"key_in_two_sections", R"({"format":1,"ints":{"k":1},"strings":{"k":"x"}})",
       std::nullopt, {{"k", 1}}, {R"({"format":1,"ints":{"k":1},"strings":{"k":"x"}})"},
       MainAfterOpen::unchanged, true},
      {"damaged_main_good_bak", kTruncated, kGood, kGoodEntries, {kTruncated},
       MainAfterOpen::absent, true},
      {"damaged_main_damaged_bak", kTruncated, "[]", {}, {kTruncated, "[]"},
       MainAfterOpen::absent, true},
      {"damaged_main_partly_bad_bak", garbage, kMixed, kMixedGood, {garbage, kMixed},
       MainAfterOpen::absent, true},
      {"missing_main_good_bak", std::nullopt, kGood, kGoodEntries, {}, MainAfterOpen::absent,
       true},
      {"good_main_damaged_bak", kGood, kTruncated, kGoodEntries, {}, MainAfterOpen::unchanged,
       false},
      {"hand_edited", "\n  {\"floats\": {\"Bgm_volume\": 1},\n \"format\": 1 }\n", std::nullopt,
       {{"Bgm_volume", 1.0f}}, {}, MainAfterOpen::unchanged, false},
  };
}

class PrefRecoveryTest : public ::testing::TestWithParam<DamageCase> {
 protected:
  store_test::TempDir dir_;
  // Must stay declared after dir_, because members are initialised in declaration order and this
  // path is built from it.
  std::filesystem::path file_ = dir_.path() / "prefs.json";
};

TEST_P(PrefRecoveryTest, KeepsWhatCanBeReadAndSetsTheDamageAside) {
  const DamageCase& c = GetParam();
  if (c.main) write_text(file_, *c.main);
  if (c.bak) write_text(dir_.path() / "prefs.json.bak", *c.bak);

  {
    PrefStore store(file_);
    EXPECT_EQ(store.entries(), c.expected);
    EXPECT_EQ(store.recovery_note().empty(), !c.note_expected) << store.recovery_note();

    std::vector<std::string> aside;
    // The short prefix also finds copies made from prefs.json.bak. The filter on ".damaged-" then
    // leaves out the main file and the backup themselves.
    for (const auto& path : files_starting_with(dir_.path(), "prefs.json")) {
      if (path.filename().string().find(".damaged-") != std::string::npos) {
        aside.push_back(read_text(path));
      }
    }
    std::vector<std::string> expected_aside = c.set_aside;
    // Neither the listing order nor the names of the copies are part of the rule, so both lists
    // are sorted and compared by content.
    std::sort(aside.begin(), aside.end());
    std::sort(expected_aside.begin(), expected_aside.end());
    EXPECT_EQ(aside, expected_aside);

    if (c.main_after == MainAfterOpen::unchanged) {
      // Every case marked unchanged also sets main, so the dereference is valid. A new case has to
      // keep to that.
      EXPECT_EQ(read_text(file_), *c.main);
    } else {
      EXPECT_FALSE(std::filesystem::exists(file_));
    }

    // No value was set since opening, yet this flush must write. In missing_main_good_bak, a flush
    // that did nothing would leave prefs.json missing, and the reopening below would report it
    // again.
    store.flush();
  }
  // What was recovered survives the next save, and that save reads back clean.
  PrefStore reopened(file_);
  EXPECT_EQ(reopened.entries(), c.expected);
  EXPECT_EQ(reopened.recovery_note(), "");
}

// The case names become part of the test names, so they must be unique and use just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(DamagedFiles, PrefRecoveryTest, ::testing::ValuesIn(damage_cases()),
                         [](const auto& test) { return std::string(test.param.name); });

// Opening the store is enough to move the damaged file away; nothing is flushed. If the second
// copy reused the first one's name, "first damage" would be lost.
TEST(PrefRecoveryNamingTest, EachDamagedFileGetsItsOwnName) {
  store_test::TempDir dir;
  const auto file = dir.path() / "prefs.json";
  write_text(file, "first damage");
  { PrefStore store(file); }
  write_text(file, "second damage");
  { PrefStore store(file); }

  std::vector<std::string> aside;
  for (const auto& path : files_starting_with(dir.path(), "prefs.json.damaged-")) {
    aside.push_back(read_text(path));
  }
  std::sort(aside.begin(), aside.end());
  EXPECT_EQ(aside, (std::vector<std::string>{"first damage", "second damage"}));
}

TEST(PrefRecoveryNoteTest, TheNoteNamesTheFilesButNoValues) {
  store_test::TempDir dir;
  const auto file = dir.path() / "prefs.json";
  // "77777" is text in the ints section, so it is the bad entry that causes the note, while
  // "secret-text" is a good value. Neither may be quoted in it.
  write_text(file, R"({"format":1,"strings":{"lasttime":"secret-text"},"ints":{"m":"77777"}})");
  PrefStore store(file);
  const std::string& note = store.recovery_note();
  EXPECT_NE(note.find("prefs.json.damaged-"), std::string::npos) << note;
  EXPECT_EQ(note.find("secret-text"), std::string::npos) << note;
  EXPECT_EQ(note.find("77777"), std::string::npos) << note;
}

}  // namespace

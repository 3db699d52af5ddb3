/*
 * Pins down the text form of the prefs and how forgiving its reader is. Some tests go through a
 * PrefStore and a real file, others call serialise_prefs and parse_prefs directly on strings.
 * Damage inside one value or key costs just that entry and is counted in dropped, while broken
 * punctuation makes the whole text unreadable. The last test covers the same exact-conversion rule
 * between ints and floats in the getters of a store in memory.
 */
#include "engine/save/pref_file_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/save/pref_store.h"
#include "engine/save/temp_dir.h"

namespace {

using engine::PrefEntries;
using engine::PrefStore;

// Every finite float must come back bit for bit (so -0.0f stays negative).
const float kFloats[] = {
    0.1f,
    1.0f / 3.0f,
    FLT_MIN,
    std::numeric_limits<float>::denorm_min(),
    1e-40f,  // denormal
    -0.0f,
    0.0f,
    3.4e38f,
    FLT_MAX,
    -FLT_MAX,
    7.0f,
    100.0f,
    16777216.0f,
    std::nextafter(1.0f, 2.0f),
    -2.5e-7f,
    123456.789f,
    7.038531e-26f,  // read through double, this one comes back one step off
};

// The first store is destroyed before the second one opens the file, so the values compared have
// been through the text form and not just through memory.
TEST(PrefFileFormatTest, FiniteFloatsRoundTripBitForBitThroughTheFile) {
  store_test::TempDir dir;
  const auto file = dir.path() / "prefs.json";
  {
    PrefStore store(file);
    for (std::size_t i = 0; i < std::size(kFloats); ++i) {
      store.set_float("f" + std::to_string(i), kFloats[i]);
    }
    store.flush();
  }
  PrefStore reopened(file);
  ASSERT_EQ(reopened.recovery_note(), "");
  for (std::size_t i = 0; i < std::size(kFloats); ++i) {
    SCOPED_TRACE(kFloats[i]);
    // The fallback is NaN, which is not among kFloats, so a key lost on the way cannot match by
    // accident.
    const float back = reopened.get_float("f" + std::to_string(i), std::nanf(""));
    // Bits are compared because == treats -0.0f and 0.0f as equal and would miss a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(kFloats[i]));
  }
}

// The comparison is exact, so it fixes the order of the sections, the two-space indent and the
// final line break. 0.1f must appear as 0.1 and not as the longer digits of its value widened to
// double.
TEST(PrefFileFormatTest, TheFileIsPlainIndentedJsonWithShortFloats) {
  const PrefEntries entries = {
      {"k", 1},
      {"Bgm_volume", 0.5f},
      {"tenth", 0.1f},
      {"lasttime", std::string("2026-12-23 10:00:00")},
  };
  EXPECT_EQ(engine::serialise_prefs(entries),
            R"({
  "format": 1,
  "ints": {
    "k": 1
  },
  "floats": {
    "Bgm_volume": 0.5,
    "tenth": 0.1
  },
  "strings": {
    "lasttime": "2026-12-23 10:00:00"
  }
}
)");
}

TEST(PrefFileFormatTest, TextThatIsNotUtf8IsWrittenAsReplacementCharacters) {
  // The byte FF never occurs in UTF-8. The writer has to replace it, since the reader drops a
  // string with invalid bytes and the whole entry would be lost.
  const PrefEntries entries = {{"name", std::string("ok\xFF")}};
  const engine::ParsedPrefs back = engine::parse_prefs(engine::serialise_prefs(entries));
  EXPECT_EQ(back.outcome, engine::ParsedPrefs::Outcome::clean);
  // EF BF BD is the UTF-8 form of U+FFFD, the replacement character. The valid "ok" before it
  // stays.
  EXPECT_EQ(back.entries, (PrefEntries{{"name", std::string("ok\xEF\xBF\xBD")}}));
}

// One bad value among good ones: only its own key is lost, and a value of the
// wrong form that is exactly a whole number is taken as the int it is.
TEST(PrefFileFormatTest, EachValueIsReadOnItsOwn) {
  // An empty read means the value must be dropped; otherwise it holds the value and the type
  // expected for key k.
  struct Case {
    const char* what;
    const char* section;
    std::string value;  // as it stands in the file
    std::optional<PrefStore::Value> read;
  };
  // 200,000 characters of nested brackets must be passed over as one bad value, with the entry
  // after them still read.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const Case cases[] = {
      {"a number beyond double range", "ints", "1e400", std::nullopt},
      {"a float beyond double range", "floats", "-1e400", std::nullopt},
      {"a float beyond float range", "floats", "1e39", std::nullopt},
      {"a lone high surrogate", "strings", R"("a\ud800b")", std::nullopt},
      {"a lone low surrogate", "strings", R"("\udc00")", std::nullopt},
      {"a high surrogate before a non-surrogate", "strings", R"("\ud800\u0041")", std::nullopt},
      {"a surrogate pair", "strings", R"("\ud83c\udf0a")", std::string("\xF0\x9F\x8C\x8A")},
      {"an unknown escape", "strings", R"("\q")", std::nullopt},
      {"bytes that are not UTF-8", "strings", "\"ok\xC3\x28\"", std::nullopt},
      {"an overlong UTF-8 form", "strings", "\"\xC0\xAF\"", std::nullopt},
      {"a raw line break", "strings", "\"two\nlines\"", std::nullopt},
      {"Korean text", "strings", "\"\xED\x95\xB4\xEB\x85\x80\"", std::string("\xED\x95\xB4\xEB\x85\x80")},
      {"escapes", "strings", R"("\"\\\/\b\f\n\r\t\u00e9")", std::string("\"\\/\b\f\n\r\t\xC3\xA9")},
      {"a whole number written with a fraction", "ints", "66000.0", 66000},
      {"a whole number written with an exponent", "ints", "6.6e4", 66000},
      {"negative zero", "ints", "-0.0", 0},
      {"the largest int with a fraction", "ints", "2147483647.0", 2147483647},
      {"one past the largest int with a fraction", "ints", "2147483648.0", std::nullopt},
      {"a fraction", "ints", "66000.5", std::nullopt},
      {"a tiny fraction", "ints", "1e-400", std::nullopt},
      {"a leading zero", "ints", "012", std::nullopt},
      {"a plus sign", "floats", "+1", std::nullopt},
      {"NaN", "floats", "NaN", std::nullopt},
      {"Infinity", "floats", "Infinity", std::nullopt},
      {"junk", "ints", "@#!", std::nullopt},
      {"a boolean", "ints", "true", std::nullopt},
      {"a number as text", "ints", R"("66000")", std::nullopt},
      {"a number for a string", "strings", "5", std::nullopt},
      {"a list nested very deep", "ints", deep, std::nullopt},
      {"an object", "floats", R"({"a":[1,{"b":2}]})", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The tested value sits between two good entries, so the reader must find its place again
    // after a bad one. With section "ints" the text is
    // {"format":1,"ints":{"before":1},"ints":{"k":66000.0},"strings":{"after":"x"}}. The section
    // name then occurs twice, and the second occurrence must add to the first, not replace it.
    const std::string text = std::string(R"({"format":1,"ints":{"before":1},)") + "\"" + c.section +
                             "\":{\"k\":" + c.value + R"(},"strings":{"after":"x"}})";
    const engine::ParsedPrefs parsed = engine::parse_prefs(text);
    PrefEntries expected = {{"before", 1}, {"after", std::string("x")}};
    if (c.read) expected.emplace("k", *c.read);
    EXPECT_EQ(parsed.entries, expected);
    // One bad value is enough to turn the outcome from clean to partly_damaged, even though both
    // neighbours were read.
    EXPECT_EQ(parsed.outcome, c.read ? engine::ParsedPrefs::Outcome::clean : engine::ParsedPrefs::Outcome::partly_damaged);
    EXPECT_EQ(parsed.dropped, c.read ? 0u : 1u);
  }
}

TEST(PrefFileFormatTest, ABadKeyDropsItsEntryAndTheStructureMustBeWhole) {
  // The value 1 is fine, but without a readable key it has nowhere to go, so the pair counts as
  // one dropped entry.
  const engine::ParsedPrefs bad_key = engine::parse_prefs(R"({"format":1,"ints":{"\ud800":1,"ok":2}})");
  EXPECT_EQ(bad_key.entries, (PrefEntries{{"ok", 2}}));
  EXPECT_EQ(bad_key.dropped, 1u);

  // Here the damage is in the punctuation, so where one entry ends is no longer certain. Even the
  // sound "a":1 at the start of the first text must not be returned.
  for (const char* broken : {R"({"format":1,"ints":{"a":1 "b":2}})", R"({"format":1,"ints":{"a":1,}})",
                             R"({"format":1,"ints":{"a":[1}}})", R"({"format":1,"ints":{"a":"open}})",
                             R"({"format":1,"ints":{"a"1}})", R"({"format":1,"ints":{"a":}})"}) {
    SCOPED_TRACE(broken);
    const engine::ParsedPrefs parsed = engine::parse_prefs(broken);
    EXPECT_EQ(parsed.outcome, engine::ParsedPrefs::Outcome::unreadable);
    EXPECT_EQ(parsed.problem, "is not valid JSON");
    EXPECT_TRUE(parsed.entries.empty());
  }
}

TEST(PrefFileFormatTest, TextAfterTheEndIsReportedAndTheEntriesKept) {
  // The hex escape stops at the g, which is not a hex digit, so the text after the object is the
  // byte 01 followed by "garbage". The object is complete before it, which is why its entry
  // survives.
  const engine::ParsedPrefs parsed = engine::parse_prefs("{\"format\":1,\"ints\":{\"a\":1}}\n\x01garbage");
  EXPECT_EQ(parsed.entries, (PrefEntries{{"a", 1}}));
  EXPECT_EQ(parsed.outcome, engine::ParsedPrefs::Outcome::partly_damaged);
  EXPECT_NE(parsed.problem.find("text after its end"), std::string::npos) << parsed.problem;
}

TEST(PrefFileFormatTest, AValueOfTheOtherNumberTypeIsReadWhenItConvertsExactly) {
  PrefStore store;
  store.set_float("whole", 66000.0f);
  store.set_float("fraction", 66000.5f);
  // This is 2 to the power 31, one past the largest int, so get_int must give the fallback. Its
  // negative on the next line is exactly the smallest int and converts.
  store.set_float("too_big", 2147483648.0f);
  store.set_float("lowest", -2147483648.0f);
  store.set_int("small", 7);
  // 16777217 is 2 to the power 24 plus 1, the first positive whole number a float cannot hold.
  // Rounding it to 16777216.0f would change the value, so the fallback is returned.
  store.set_int("unrepresentable", 16777217);
  store.set_string("text", "66000");
  EXPECT_EQ(store.get_int("whole", -1), 66000);
  EXPECT_EQ(store.get_int("fraction", -1), -1);
  EXPECT_EQ(store.get_int("too_big", -1), -1);
  EXPECT_EQ(store.get_int("lowest", -1), std::numeric_limits<int>::min());
  EXPECT_EQ(store.get_float("small", -1), 7.0f);
  EXPECT_EQ(store.get_float("unrepresentable", -1), -1.0f);
  EXPECT_EQ(store.get_int("text", -1), -1);
  EXPECT_EQ(store.get_float("text", -1), -1.0f);
}

}  // namespace

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/text/localization.h"
#include "engine/text/string_table.h"

namespace {

engine::StringTable table_of(const char* texts) {
  return engine::StringTable::from_json(
      nlohmann::json{{"name", "test"},
                     {"units", {{"hours", "시간"}, {"minutes", "분"}, {"seconds", "초"}}},
                     {"texts", nlohmann::json::parse(texts)}},
      "test.json");
}

const engine::StringTable& korean() {
  static const engine::StringTable t = table_of(R"({
    "shell": "조개",
    "Dive": "잠수",
    "{0} Nursery": "{0} 양식장",
    "Clam {0}/3": "조개 {0}/3",
    "Shrimp {0}/1 Crab {1}/1 Octopus {2}/1": "새우 {0}/1 · 게 {1}/1 · 문어 {2}/1",
    "Time left until the form : {0}m {1}초": "수확까지 {0}분 {1}초",
    "Time left until the form : {0}s": "수확까지 {0}초",
    "Interest{0}The circle": "이자 {0:n}원",
    "{0}s": "{0:time}",
    "D-{0}": "D-{0}",
    "Sent {1} on day {0}": "{0}일째 {1} 송금"
  })");
  return t;
}

TEST(StringTable, ShowsExactTextsAndFillsPatterns) {
  struct Case {
    const char* text;
    const char* shown;  // nullptr: no entry covers it
  };
  const Case cases[] = {
      {"Dive", "잠수"},
      {"dive", nullptr},  // keys are the game's exact words
      {"shell Nursery", "조개 양식장"},            // a caught name is shown in the table's language
      {"octopus Nursery", "octopus 양식장"},        // a name without an entry stays as it is
      {"Clam 7/3", "조개 7/3"},
      {"Clam /3", nullptr},                        // a hole catches at least one character
      {"Shrimp 1/1 Crab 0/1 Octopus 12/1", "새우 1/1 · 게 0/1 · 문어 12/1"},
      {"Time left until the form : 49m 59초", "수확까지 49분 59초"},
      {"Time left until the form : 59s", "수확까지 59초"},  // more literal text wins over "{0}s"
      {"90s", "1분 30초"},  // {0:time} writes seconds with the table's units
      {"3600s", "1시간"},
      {"3725s", "1시간 2분 5초"},
      {"0s", "0초"},
      {"sixs", "six"},  // not a number of seconds: left as it is

      {"Interest299850The circle", "이자 299,850원"},  // {0:n} groups the digits
      {"Interest-1200The circle", "이자 -1,200원"},
      {"D-30", "D-30"},
      {"Sent 5,000 on day 3", "3일째 5,000 송금"},  // holes may be shown in another order
      {"", nullptr},
  };
  for (const Case& c : cases) {
    const auto shown = korean().translate(c.text);
    if (c.shown) {
      ASSERT_TRUE(shown) << c.text;
      EXPECT_EQ(*shown, c.shown) << c.text;
    } else {
      EXPECT_FALSE(shown) << c.text << " -> " << shown.value_or("");
    }
  }
}

TEST(StringTable, RefusesMalformedEntriesNamingThem) {
  const char* bad[] = {
      R"({"{0}{1}": "x"})",           // touching holes cannot be split
      R"({"{1} left": "{1}"})",       // holes are numbered from 0
      R"({"{0} and {0}": "{0}"})",    // each hole is caught once
      R"({"{0} left": "{1} left"})",  // the shown form uses a hole never caught
      R"({"{0:n} left": "{0}"})",     // formats belong to the shown form
      R"({"Dive": 3})",
  };
  for (const char* texts : bad) {
    try {
      table_of(texts);
      ADD_FAILURE() << "accepted " << texts;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("test.json"), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(engine::StringTable::from_json(nlohmann::json::array(), "x.json"), std::runtime_error);
}

TEST(StringTable, BracesThatAreNoHoleAreText) {
  const engine::StringTable t = table_of(R"({"{a} {0}": "[{0}]", "{}": "braces"})");
  EXPECT_EQ(t.translate("{a} 12").value_or(""), "[12]");
  EXPECT_EQ(t.translate("{}").value_or(""), "braces");
}

TEST(FillForm, PutsATextIntoTheFormItIsShownIn) {
  EXPECT_EQ(engine::fill_form("{0:n}", "170000"), "170,000");
  EXPECT_EQ(engine::fill_form("{0} seconds", "90"), "90 seconds");
  EXPECT_EQ(engine::fill_form("[{0}] [{0}]", "x"), "[x] [x]");
  EXPECT_EQ(engine::fill_form("{1} left", "x"), "x");  // no hole 0 to fill: the text as it is
}

TEST(Localization, FollowsTheLanguageAndFallsBackToTheGamesWords) {
  engine::Localization words;
  words.add("en", table_of(R"({"Dive": "Dive"})"));
  words.add("ko", table_of(R"({"Dive": "잠수"})"));
  EXPECT_EQ(words.show("Dive"), "Dive");  // no language chosen yet: as written
  ASSERT_TRUE(words.set_language("ko"));
  const auto before = words.revision();
  EXPECT_EQ(words.show("Dive"), "잠수");
  EXPECT_EQ(words.show("Unknown words"), "Unknown words");
  EXPECT_EQ(words.show("10,000,000"), "10,000,000");
  EXPECT_EQ(words.misses(), std::set<std::string>{"Unknown words"});  // amounts need no entry
  EXPECT_FALSE(words.set_language("fr"));
  EXPECT_EQ(words.language(), "ko");
  EXPECT_EQ(words.revision(), before);
  ASSERT_TRUE(words.set_language("en"));
  EXPECT_GT(words.revision(), before);
}

TEST(Localization, ReadsTheLanguageOfALocaleName) {
  engine::Localization words;
  words.add("en", table_of("{}"));
  words.add("ko", table_of("{}"));
  const std::pair<const char*, const char*> cases[] = {
      {"ko_KR.UTF-8", "ko"}, {"ko-KR", "ko"}, {"KO", "ko"}, {"en_GB", "en"},
      {"fr_FR", "en"},       {"", "en"},      {"C", "en"},  {"kor", "en"},
  };
  for (const auto& [locale, code] : cases) EXPECT_EQ(words.language_for_locale(locale, "en"), code) << locale;
}

}  // namespace

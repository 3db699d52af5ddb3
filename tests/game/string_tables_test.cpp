#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/text/localization.h"
#include "support/headless_game.h"

namespace {

// Every text of the game needs an entry in both languages; a key in one
// table only is a text the other language would show in the game's words.
TEST(StringTables, BothLanguagesCoverTheSameTexts) {
  engine::Localization words;
  words.load_folder(testing_support::asset_dir() / "strings");
  ASSERT_EQ(words.languages(), (std::vector<std::string>{"en", "ko"}));
  const auto& en = words.table("en")->keys();
  const auto& ko = words.table("ko")->keys();
  const std::set<std::string> en_keys(en.begin(), en.end()), ko_keys(ko.begin(), ko.end());
  for (const auto& k : en_keys) EXPECT_TRUE(ko_keys.contains(k)) << "no Korean for \"" << k << "\"";
  for (const auto& k : ko_keys) EXPECT_TRUE(en_keys.contains(k)) << "no English for \"" << k << "\"";
  EXPECT_EQ(words.table("en")->name(), "English");
  EXPECT_EQ(words.table("ko")->name(), "한국어");
}

// The texts the game composes, read in both languages.
TEST(StringTables, ComposedTextsReadInBothLanguages) {
  engine::Localization words;
  words.load_folder(testing_support::asset_dir() / "strings");
  struct Case {
    const char* text;
    const char* en;
    const char* ko;
  };
  const Case cases[] = {
      {"When the remittance amount is less than 100,000\n Interest299850The circle is attached.",
       "Sending less than 100,000 won\nadds 299,850 won of interest.", "100,000원 미만을 보내면\n이자 299,850원이 붙어요."},
      {"Time left until the form : 49m 59초", "Ready in 49m 59s", "수확까지 49분 59초"},
      {"Time left until the form : 7s", "Ready in 7s", "수확까지 7초"},
      {"shell Nursery", "Shell nursery", "조개 양식장"},
      {"turtle Nursery", "Turtle nursery", "거북 양식장"},
      {"3600 seconds", "1h", "1시간"},
      {"90 seconds", "1m 30s", "1분 30초"},
      {"그렇게 30일이 지났다...", "And so 30 days went by...", "그렇게 30일이 지났다..."},
      {"그렇게 1일이 지났다...", "And so a single day went by...", "그렇게 1일이 지났다..."},
      {"D-26", "D-26", "D-26"},
      {"Sent 100,000 won", "Sent 100,000 won", "100,000원을 보냈어요"},
      // The daily quests' progress lines, filled with counts.
      {"Clam 7/3", "Clam 7/3", "조개 7/3"},
      {"Shrimp 3/4 ", "Shrimp 3/4", "새우 3/4"},
      {"Form Octopus 2/3", "Farmed Octopus 2/3", "양식 문어 2/3"},
      {"Form Number 4/6", "Open plots 4/6", "열린 양식장 4/6"},
      {"Fish Crab 0/3", "Farmed Crab 0/3", "양식 게 0/3"},
      {"Shrimp 1/1 Crab 0/1 Octopus 1/1", "Shrimp 1/1 · Crab 0/1 · Octopus 1/1", "새우 1/1 · 게 0/1 · 문어 1/1"},
      {"Clam 2/2 Shrimp 0/2 Octopus 12/2", "Clam 2/2 · Shrimp 0/2 · Octopus 12/2", "조개 2/2 · 새우 0/2 · 문어 12/2"},
      {"Caught Resource Type 9/9", "Kinds of catch 9/9", "잡은 종류 9/9"},
      {"Send 500,000 a day", "Send 500,000 won in one day", "하루에 500,000원 보내기"},
      // A quest's reward with the trailing space it is stored with, and the
      // shopkeeper, who speaks Korean in the game's own words.
      {"5 Sweeping Nets ", "5 Sweeping Nets", "싹쓸이 그물 5개"},
      {"허허~ 아무거나 내보렴!", "Ho ho~ Throw whatever you like!", "허허~ 아무거나 내보렴!"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(words.set_language("en"));
    EXPECT_EQ(words.show(c.text), c.en);
    ASSERT_TRUE(words.set_language("ko"));
    EXPECT_EQ(words.show(c.text), c.ko);
  }
  EXPECT_TRUE(words.misses().empty());
}

}  // namespace

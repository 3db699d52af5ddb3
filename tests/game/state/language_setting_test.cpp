#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "game/quest/quest_storage.h"
#include "game/state/language_setting.h"
#include "game/state/player_save.h"
#include "support/headless_game.h"

namespace {

struct ChoiceCase {
  const char* what;
  const char* stored;  // nullptr: no key
  const char* locale;
  std::optional<std::string> forced;
  const char* shown;
};

TEST(LanguageSetting, FollowsTheForcedThenTheStoredThenTheSystemLanguage) {
  const ChoiceCase cases[] = {
      {"first start on a Korean phone", nullptr, "ko_KR", std::nullopt, "ko"},
      {"first start on an English one", nullptr, "en_US", std::nullopt, "en"},
      {"a locale the game has no table for", nullptr, "fr_FR", std::nullopt, "en"},
      {"no locale at all", nullptr, "", std::nullopt, "en"},
      {"the player's choice wins over the locale", "en", "ko_KR", std::nullopt, "en"},
      {"a hand-edited choice falls back to the locale", "klingon", "ko_KR", std::nullopt, "ko"},
      {"--lang wins over everything", "en", "en_US", std::string("ko"), "ko"},
  };
  for (const ChoiceCase& c : cases) {
    testing_support::HeadlessGame game;
    if (c.stored) game.store().set_string(game::keys::language, c.stored);
    EXPECT_TRUE(game::choose_language(game.engine(), c.forced, c.locale)) << c.what;
    EXPECT_EQ(game.engine().localization().language(), c.shown) << c.what;
    EXPECT_EQ(game::chosen_language(), c.shown) << c.what;
  }
}

TEST(LanguageSetting, AnUnknownForcedLanguageIsRefused) {
  testing_support::HeadlessGame game;
  ASSERT_TRUE(game::choose_language(game.engine(), std::nullopt, "ko_KR"));
  EXPECT_FALSE(game::choose_language(game.engine(), std::string("fr"), "ko_KR"));
  EXPECT_EQ(game.engine().localization().language(), "ko");
}

// The farm save writes the choice like the volumes, so a new game, which
// wipes the store, keeps the player's language.
TEST(LanguageSetting, APickIsStoredAndOutlivesANewGamesWipe) {
  testing_support::HeadlessGame game;
  ASSERT_TRUE(game::choose_language(game.engine(), std::nullopt, "en_US"));
  ASSERT_TRUE(game::pick_language(game.engine(), "ko"));
  EXPECT_EQ(game.store().get_string(game::keys::language, ""), "ko");
  EXPECT_FALSE(game::pick_language(game.engine(), "xx"));
  EXPECT_EQ(game.engine().localization().language(), "ko");

  game.load("farm");
  game.frames(2);
  game.store().delete_all();
  game.load("start");  // leaving the farm saves
  EXPECT_EQ(game.store().get_string(game::keys::language, ""), "ko");
}

}  // namespace

namespace {

// The settings panel's switch shows the language chosen and changes it.
TEST(LanguageSwitch, PicksTheLanguageAndMarksIt) {
  testing_support::HeadlessGame game;
  ASSERT_TRUE(game::choose_language(game.engine(), std::nullopt, "en_US"));
  game.store().set_int(game::keys::is_new, 0);
  game.store().set_int(game::keys::is_quest, 6);  // the tutorial is behind us: nothing covers the panel
  game.load("farm");
  game.frames(2);
  game.engine().call_on_object("farm_manager", "farm_manager.setting");
  game.seconds(0.3);
  auto sprite = [&](const char* o) { return game.component<engine::Image>(o).sprite.name; };
  EXPECT_EQ(sprite("language_en"), "button_blue");
  EXPECT_EQ(sprite("language_ko"), "button_grey");
  game.tap("language_ko");
  EXPECT_EQ(game.engine().localization().language(), "ko");
  EXPECT_EQ(game.store().get_string(game::keys::language, ""), "ko");
  game.frames(1);
  EXPECT_EQ(sprite("language_ko"), "button_blue");
  EXPECT_EQ(sprite("language_en"), "button_grey");
}

}  // namespace

namespace {

// The language only changes what is drawn: a new game's stored quest lists
// are the same text byte for byte whichever language is shown.
TEST(LanguageSetting, StoredQuestListsAreTheSameInEveryLanguage) {
  std::string stored[2][2];
  const char* languages[] = {"en", "ko"};
  for (int i = 0; i < 2; ++i) {
    testing_support::HeadlessGame game;
    ASSERT_TRUE(game::choose_language(game.engine(), std::string(languages[i]), ""));
    game.load("farm");  // a new game: the quest lists are built
    game.frames(2);
    game::save_quest_lists(game.store());
    stored[i][0] = game.store().get_string(game::keys::tutorial_quest, "");
    stored[i][1] = game.store().get_string(game::keys::daily_quest, "");
  }
  EXPECT_FALSE(stored[0][1].empty());
  EXPECT_EQ(stored[0][0], stored[1][0]);
  EXPECT_EQ(stored[0][1], stored[1][1]);
  EXPECT_NE(stored[0][1].find("\"summary\":\"Collect 3 clams\""), std::string::npos);
}

}  // namespace

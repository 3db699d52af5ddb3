/*
 * Checks the stored quest lists through the running farm scene, where the board loads, mends,
 * shows and saves them. Each test prepares the store, starts the farm for a frame, then looks at
 * the lists, the board's entries and the text stored afterwards. Whatever must be in the store has
 * to be written before start_farm, since the lists are read as the farm starts. The expected daily
 * text lies in a file beside this source.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/save/pref_store.h"
#include "game/quest/new_game_quests.h"
#include "game/quest/quest_storage.h"
#include "quest_fixture.h"

namespace quest_tests {
namespace {

using game::quest_Data;

// The path comes from __FILE__, so the source tree must still be where it was at build time.
// Binary mode keeps line ends as they are for the byte comparison. A file that cannot be opened
// gives an empty string, which the caller has to check.
std::string golden(const char* name) {
  std::ifstream in(std::filesystem::path(__FILE__).parent_path() / name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Serves both as the expected text of a new game and as an undamaged tutorial list for a test that
// damages the daily one.
constexpr const char* kNewGameTutorial =
    R"({"tutorial_list":[{"state":-1,"summary":"Gather 1 or more resources from the sea","type":"Dad's Teachings"},)"
    R"({"state":-1,"summary":"Farming Resources","type":"Dad's Teachings"},)"
    R"({"state":-1,"summary":"Visit the store","type":"Dad's Teachings"}]})";

TEST_F(QuestFarm, ANewGamesFirstFrameStoresBothListsByteForByteAndTheyReadBackTheSame) {
  hg->store().set_string("tutorial_quest", "a previous game's");
  start_farm();
  const std::string tutorial = hg->store().get_string("tutorial_quest", "");
  const std::string daily = hg->store().get_string("daily_quest", "");
  EXPECT_EQ(tutorial, kNewGameTutorial);
  const std::string expected_daily = golden("new_game_daily_quest.json");
  // Stops here when the file was not found, so that a missing file is not mistaken for a wrong
  // list.
  ASSERT_FALSE(expected_daily.empty());
  EXPECT_EQ(daily, expected_daily);

  // With the lists in memory dropped, the comparisons below can be met only from the store.
  // Writing the lists out once more must give the same bytes, so repeated loading and saving does
  // not alter the text.
  quest_Data::reset_statics();
  game::load_quest_lists(hg->store());
  EXPECT_EQ(quest_Data::tutorial_quest_list, game::new_tutorial_quests());
  EXPECT_EQ(quest_Data::daily_quest_list, game::new_daily_quests());
  EXPECT_EQ(game::tutorial_list_json(game::Tutorial_Serialization(quest_Data::tutorial_quest_list)), tutorial);
  EXPECT_EQ(game::daily_list_json(game::Daily_Serialization(quest_Data::daily_quest_list)), daily);
}

// Rows 0 and 4 are given states 2 and 1 and the other rows stay at -1. The board must therefore
// show exactly those two, in row order, with the finished one lighting done_exist.
TEST_F(QuestFarm, TheFarmReadsTheStoredBoardBackWithStatesAndProgressLines) {
  quest_Data::tutorial_quest_list = game::new_tutorial_quests();
  quest_Data::daily_quest_list = game::new_daily_quests();
  quest(0).state = 2;
  quest(0).todo = "Clam 3/3";
  quest(4).state = 1;
  game::save_quest_lists(hg->store());
  quest_Data::reset_statics();
  continue_game(5);
  hg->store().set_int("questReady", 0);
  // Three of sea item 0 agree with the 3/3 in row 0's progress line, and the row is expected to
  // stay at state 2.
  hg->store().set_int("Zuraviz_sea_item_number0", 3);
  start_farm();
  EXPECT_EQ(state(0), 2);
  EXPECT_EQ(state(4), 1);
  EXPECT_EQ(entry_names(), (std::vector<std::string>{"0", "4"}));
  EXPECT_TRUE(shown(board().done_exist));
}

struct Damage {
  const char* name;
  const char* daily;
};

// Takes the farm from QuestFarm and adds the parameter, so every damaged text meets a freshly
// built game.
class DamagedBoard : public QuestFarm, public ::testing::WithParamInterface<Damage> {};

// The farm starts on a damaged stored board: every list is whole, what could
// be read is kept, and the rest of the saved game is untouched.
TEST_P(DamagedBoard, FarmStartsWithWholeListsAndKeepsTheGame) {
  continue_game(3);
  hg->store().set_int("questReady", 0);
  hg->store().set_int("Zuraviz_money", 123456);
  // The same tutorial text goes with every daily one: state 7 must fall back to -1 while the valid
  // 1 in the third record survives, so one bad record does not cost its neighbours.
  hg->store().set_string("tutorial_quest", R"({"tutorial_list":[{"state":7},{"state":-1},{"state":1,"summary":"Visit the store","type":"Dad's Teachings"}]})");
  hg->store().set_string("daily_quest", GetParam().daily);
  start_farm();
  hg->frames(2);
  ASSERT_EQ(quest_Data::tutorial_quest_list.size(), 3u);
  ASSERT_EQ(quest_Data::daily_quest_list.size(), 29u);
  EXPECT_EQ(quest_Data::tutorial_quest_list[0].state, -1) << "a state out of range comes from the table";
  EXPECT_EQ(quest_Data::tutorial_quest_list[2].state, 1);
  for (const auto& q : quest_Data::daily_quest_list) {
    EXPECT_TRUE(q.state >= -1 && q.state <= 2);
    EXPECT_TRUE(q.person == 1 || q.person == 2);
  }
  // Money and day are looked at as well, because damage to the quest texts must not make the game
  // start over.
  EXPECT_EQ(game::Zuraviz::money, 123456);
  EXPECT_EQ(hg->store().get_int("Zuraviz_money", 0), 123456);
  EXPECT_EQ(hg->store().get_int("Zuraviz_day", 0), 3);
  // The mended board was stored again in full.
  const auto reread = game::read_daily_list(hg->store().get_string("daily_quest", ""));
  EXPECT_TRUE(reread.note.empty()) << reread.note;
}

// Unreadable breaks off in the middle of a record, so nothing parses. The other JSON texts parse
// but are short, out of range or of the wrong type, down to numbers written as strings and a null.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedBoard,
    ::testing::Values(Damage{"Unreadable", R"({"daily_list":[{"state":1,)"}, Damage{"Missing", "new"},
                      Damage{"TooFewRecords", R"({"daily_list":[{"state":1},{"state":0}]})"},
                      Damage{"PersonAndStateOutOfRange",
                             R"({"daily_list":[{"state":1,"person":7},{"state":5,"person":1},{"state":0,"person":-1}]})"},
                      Damage{"WrongTypes", R"({"daily_list":[{"state":"1","person":"2","text":3,"todo":null}]})"}),
    [](const ::testing::TestParamInfo<Damage>& p) { return std::string(p.param.name); });

// Person 9 is replaced by the table's 2, and that number picks the portrait, so the popup must
// show persons[2]. With questReady at 0, row 2 for day 3 is not handed out and entry 0 stands
// alone.
TEST_F(QuestFarm, ADamagedRecordKeepsItsReadableFieldsAndGoesOnTheBoard) {
  continue_game(3);
  hg->store().set_int("questReady", 0);
  hg->store().set_string("tutorial_quest", kNewGameTutorial);
  hg->store().set_string("daily_quest", R"({"daily_list":[{"state":1,"person":9,"summary":"Collect 3 clams"}]})");
  start_farm();
  EXPECT_EQ(state(0), 1);
  EXPECT_EQ(quest(0).person, 2);
  EXPECT_EQ(quest(0).text, game::new_daily_quests()[0].text);
  EXPECT_EQ(entry_names(), std::vector<std::string>{"0"});
  open_popup(0);
  EXPECT_TRUE(shown(board().persons[2]));
}

// Neither list is stored and the fixture has emptied those in memory, so the farm has to build
// them itself. Day 3 then hands out row 2, as rows count from 0. The default "new" tells an absent
// key from a saved list.
TEST_F(QuestFarm, AGameWhoseListsWereLostGoesOnWithEveryQuestToCome) {
  continue_game(3);
  start_farm();
  ASSERT_EQ(quest_Data::daily_quest_list.size(), 29u);
  EXPECT_EQ(state(2), 0) << "the day's quest is handed out all the same";
  EXPECT_NE(hg->store().get_string("daily_quest", "new"), "new");
}

}  // namespace
}  // namespace quest_tests

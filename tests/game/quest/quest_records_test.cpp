/*
 * Checks how the two quest lists held in the statics of quest_Data turn into stored text and come
 * back. Most tests fill the lists from the new game tables, save them to an in-memory PrefStore,
 * and compare the text or load it again. The damaged cases put broken text in the store first and
 * expect whole lists with states and people in range. The last test runs the real farm scene
 * instead, to see a new game replace what an earlier one left.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/save/pref_store.h"
#include "game/quest/new_game_quests.h"
#include "game/quest/quest_Data.h"
#include "game/quest/quest_storage.h"
#include "game/state/player_save.h"
#include "support/headless_game.h"

namespace {

using game::quest_Data;

// The lists are static and outlive a test, so they are emptied on both sides: no test here starts
// from another's lists, and none are left behind for later suites in the same program.
class QuestRecords : public ::testing::Test {
 protected:
  QuestRecords() { quest_Data::reset_statics(); }
  ~QuestRecords() override { quest_Data::reset_statics(); }
  // Both lists are filled because a save with one of them empty writes neither text.
  void fill_new_game() {
    quest_Data::tutorial_quest_list = game::new_tutorial_quests();
    quest_Data::daily_quest_list = game::new_daily_quests();
  }
  engine::PrefStore store;
};

// The whole text is compared, so field order, spacing and the unescaped apostrophe all count, not
// just the parsed values.
TEST_F(QuestRecords, NewGameTutorialListIsStoredByteForByte) {
  fill_new_game();
  game::save_quest_lists(store);
  EXPECT_EQ(store.get_string("tutorial_quest", ""),
            R"({"tutorial_list":[{"state":-1,"summary":"Gather 1 or more resources from the sea","type":"Dad's Teachings"},)"
            R"({"state":-1,"summary":"Farming Resources","type":"Dad's Teachings"},)"
            R"({"state":-1,"summary":"Visit the store","type":"Dad's Teachings"}]})");
}

TEST_F(QuestRecords, NewGameDailyListIsStoredCompactWithEscapedBreaksAndTrailingSpaces) {
  fill_new_game();
  game::save_quest_lists(store);
  const std::string daily = store.get_string("daily_quest", "");
  // In a raw literal \n is a backslash and the letter n, which is how a line break looks once
  // escaped in JSON.
  const std::string first =
      R"({"daily_list":[{"state":-1,"summary":"Collect 3 clams","type":"Seasonal seafood","person":2,)"
      R"("text":"Seasonal fruits are delicious,\nand seasonal seafood is delicious.\nTherefore, if you bring clams today, I'll give you a salty treat!",)"
      R"("todo":"","reward":"40,000 won"},)";
  EXPECT_EQ(daily.substr(0, first.size()), first);
  // The blank before the closing quote belongs to the reward, so a save that trimmed its strings
  // would fail here.
  EXPECT_NE(daily.find(R"("reward":"5 Sweeping Nets "})"), std::string::npos);
  EXPECT_NE(daily.find(R"(You should always carry gold with you.. ","todo")"), std::string::npos);
  EXPECT_NE(daily.find(R"(just around the corner! \nI guess)"), std::string::npos);
  const std::string last =
      R"({"state":-1,"summary":"Catch all the resources one by one","type":"Last Quest","person":1,)"
      R"("text":"Diver... Tomorrow will be the 30th day already. Do you want to catch all the resources in the sea for the last time?",)"
      R"("todo":"","reward":"300,000 won"}]})";
  // Without this check a shorter text would make the unsigned subtraction below wrap round, and
  // substr would throw instead of reporting a plain mismatch.
  ASSERT_GE(daily.size(), last.size());
  EXPECT_EQ(daily.substr(daily.size() - last.size()), last);
  // Compact output has no blank after a colon. This searches the quest texts too, so a new text
  // containing a colon and a blank would fail it although the format is unchanged.
  EXPECT_EQ(daily.find(": "), std::string::npos);
  EXPECT_EQ(daily.find('\n'), std::string::npos);
}

// Loading fills gaps from these tables by position, so their sizes and order matter as much as
// their words.
TEST_F(QuestRecords, NewGameTablesHoldThreeAndTwentyNineRecordsOffTheBoard) {
  const auto tutorial = game::new_tutorial_quests();
  const auto daily = game::new_daily_quests();
  ASSERT_EQ(tutorial.size(), 3u);
  ASSERT_EQ(daily.size(), 29u);
  for (const auto& q : tutorial) {
    EXPECT_EQ(q.state, -1);
    EXPECT_EQ(q.type, "Dad's Teachings");
  }
  for (const auto& q : daily) {
    EXPECT_EQ(q.state, -1);
    EXPECT_EQ(q.todo, "");
    EXPECT_TRUE(q.person == 1 || q.person == 2) << q.summary;
  }
  // Row 5 has a trailing blank that rows 8, 15 and 18 lack; evening them out would change the
  // stored text.
  EXPECT_EQ(daily[5].reward, "5 Sweeping Nets ");
  EXPECT_EQ(daily[8].reward, "5 Sweeping Nets");
  EXPECT_EQ(daily[15].reward, "5 Sweeping Nets");
  EXPECT_EQ(daily[18].reward, "5 Sweeping Nets");
}

TEST_F(QuestRecords, StoredListsReadBackAsTheyWereIncludingStatesAndProgressLines) {
  fill_new_game();
  quest_Data::daily_quest_list[0].state = 2;
  quest_Data::daily_quest_list[0].todo = "Clam 3/3";
  quest_Data::tutorial_quest_list[1].state = 1;
  game::save_quest_lists(store);
  // Copies are taken before the reset, so the comparison is between what was saved and what load
  // read from the store, not the same lists twice.
  const auto tutorial_before = quest_Data::tutorial_quest_list;
  const auto daily_before = quest_Data::daily_quest_list;
  quest_Data::reset_statics();
  game::load_quest_lists(store);
  EXPECT_EQ(quest_Data::tutorial_quest_list, tutorial_before);
  EXPECT_EQ(quest_Data::daily_quest_list, daily_before);
}

// The tutorial list is still empty from the constructor's reset. That alone holds back the daily
// text as well: its key is not even created, and the older tutorial text stays.
TEST_F(QuestRecords, SavingWithAnEmptyListLeavesTheStoredTextsAlone) {
  store.set_string("tutorial_quest", "kept");
  quest_Data::daily_quest_list = game::new_daily_quests();
  game::save_quest_lists(store);
  EXPECT_EQ(store.get_string("tutorial_quest", ""), "kept");
  EXPECT_FALSE(store.has_key("daily_quest"));
}

// State 1 in row 3 differs from the table's -1, so it shows that load neither emptied the lists
// nor refilled them from the table.
TEST_F(QuestRecords, NoStoredListsKeepTheListsInMemory) {
  fill_new_game();
  quest_Data::daily_quest_list[3].state = 1;
  game::load_quest_lists(store);
  EXPECT_EQ(quest_Data::daily_quest_list[3].state, 1);
}

// One pair of stored texts; the name becomes the end of the test's name, so it may hold letters
// and digits but no blanks.
struct DamagedCase {
  const char* name;
  const char* tutorial;
  const char* daily;
};

class DamagedQuestLists : public QuestRecords, public ::testing::WithParamInterface<DamagedCase> {};

// The lists are empty when load runs, so the 3 and 29 records must come from the stored text and
// the table together.
TEST_P(DamagedQuestLists, LoadKeepsFullListsWithStatesAndPeopleInRange) {
  store.set_string("tutorial_quest", GetParam().tutorial);
  store.set_string("daily_quest", GetParam().daily);
  game::load_quest_lists(store);
  ASSERT_EQ(quest_Data::tutorial_quest_list.size(), 3u);
  ASSERT_EQ(quest_Data::daily_quest_list.size(), 29u);
  for (const auto& q : quest_Data::tutorial_quest_list) EXPECT_TRUE(q.state >= -1 && q.state <= 2);
  for (const auto& q : quest_Data::daily_quest_list) {
    EXPECT_TRUE(q.state >= -1 && q.state <= 2);
    EXPECT_TRUE(q.person == 1 || q.person == 2);
  }
}

// TooMany offers 5 tutorial records for 3 places and 31 daily ones for 29. OutOfRange goes one
// past each end of a 32-bit int, 2147483648 and -2147483649, and also gives a state as a string,
// so both conversion and range checks are reached.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedQuestLists,
    ::testing::Values(DamagedCase{"NotJson", "{tutorial", "]]"}, DamagedCase{"WrongShape", "[1,2,3]", "{\"daily_list\":7}"},
                      DamagedCase{"TooFewRecords", R"({"tutorial_list":[{"state":1}]})", R"({"daily_list":[{"state":0}]})"},
                      DamagedCase{"TooMany", R"({"tutorial_list":[{},{},{},{},{}]})", R"({"daily_list":[)" R"({},{},{},{},{},{},{},{},{},{},)"
                                                                                          R"({},{},{},{},{},{},{},{},{},{},)"
                                                                                          R"({},{},{},{},{},{},{},{},{},{},{}]})"},
                      DamagedCase{"OutOfRange", R"({"tutorial_list":[{"state":99},{"state":-7},{"state":2147483648}]})",
                                  R"({"daily_list":[{"state":5,"person":0},{"person":3},{"person":-2147483649},{"state":"2"}]})"},
                      DamagedCase{"DailyMissing", R"({"tutorial_list":[]})", "new"}),
    [](const ::testing::TestParamInfo<DamagedCase>& c) { return std::string(c.param.name); });

TEST_F(QuestRecords, DamagedRecordsKeepWhatReadsAndTakeTheRestFromTheTable) {
  const auto read = game::read_daily_list(R"({"daily_list":[{"state":1,"summary":"kept","person":9,"todo":7}]})");
  EXPECT_FALSE(read.note.empty());
  EXPECT_EQ(read.list[0].state, 1);
  EXPECT_EQ(read.list[0].summary, "kept");
  EXPECT_EQ(read.list[0].person, 2);
  EXPECT_EQ(read.list[0].todo, "");
  EXPECT_EQ(read.list[1], game::new_daily_quests()[1]);
  EXPECT_TRUE(game::read_tutorial_list(game::tutorial_list_json(game::Tutorial_Serialization(game::new_tutorial_quests())))
                  .note.empty());
}

// States 0 and 1 count as open, -1 and 2 do not. A row outside the list, -1 or 29, answers false,
// and a tutorial index past the end answers -1, so callers may ask without checking the range
// first.
TEST_F(QuestRecords, OpenMeansHandedOutAndNotDone) {
  fill_new_game();
  const int states[] = {-1, 0, 1, 2};
  const bool open[] = {false, true, true, false};
  for (int i = 0; i < 4; ++i) {
    quest_Data::daily_quest_list[5].state = states[i];
    EXPECT_EQ(quest_Data::daily_open(5), open[i]) << states[i];
  }
  EXPECT_FALSE(quest_Data::daily_open(-1));
  EXPECT_FALSE(quest_Data::daily_open(29));
  EXPECT_EQ(quest_Data::tutorial_state(3), -1);
}

TEST_F(QuestRecords, FirstFarmStartOfANewGameFillsTheListsAndDeletesStoredOnes) {
  testing_support::HeadlessGame hg;
  hg.store().set_string("tutorial_quest", "old");
  hg.store().set_string("daily_quest", "old");
  hg.load("farm");
  hg.frames(1);
  EXPECT_EQ(quest_Data::tutorial_quest_list, game::new_tutorial_quests());
  // The progress lines are written from the first frame on; the rest is the new game's table.
  auto daily = quest_Data::daily_quest_list;
  // Clearing is done on a copy, because the table's own progress lines are all empty.
  for (auto& q : daily) q.todo.clear();
  EXPECT_EQ(daily, game::new_daily_quests());
  EXPECT_NE(hg.store().get_string("tutorial_quest", "new"), "old");
}

}  // namespace

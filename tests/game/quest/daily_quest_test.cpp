/*
 * Plays daily quests from hand-out to claim through the QuestFarm fixture and checks what the
 * player sees, holds and has stored. A test picks a day or a row, puts counters in the store and
 * starts the farm, then changes the static inventories or quest states and runs a frame so that
 * progress lines and states catch up. States are -1 for a row off the board, 0 new, 1 open and 2
 * done. Claims go through the popup with open_popup and tap_claim, or straight to quest_reward to
 * test its own checks.
 */
#include <climits>
#include <string>

#include "engine/save/pref_store.h"
#include "game/quest/new_game_quests.h"
#include "game/quest/quest_storage.h"
#include "quest_fixture.h"

namespace quest_tests {
namespace {

using game::Zuraviz;

// ---- Hand-out ----

TEST_F(QuestFarm, DayZeroHandsOutNothing) {
  continue_game(0);
  start_farm();
  // The fallback of 1 differs from the expected 0, so a missing key fails here as well.
  EXPECT_EQ(hg->store().get_int("questReady", 1), 0);
  for (int row = 0; row < 29; ++row) EXPECT_EQ(state(row), -1) << row;
  EXPECT_FALSE(shown(board().quest_box));
  EXPECT_TRUE(entry_names().empty());
}

// The row handed out is the day less one: the remittance moves day 0 to day 1, which gives row 0.
// The remittance is made through the farm's own controls, so the hand-out is reached the way a
// player reaches it.
TEST_F(QuestFarm, TheFirstRemittanceHandsOutRowZeroAndTheBoxTypesIt) {
  continue_game(0);
  hg->store().set_int("Zuraviz_money", 200000);
  start_farm();
  farm().repay();
  farm().number_pad("100000");
  farm().send_money();
  hg->frames(1);
  EXPECT_EQ(Zuraviz::day, 1);
  EXPECT_EQ(state(0), 0);
  EXPECT_EQ(hg->store().get_int("questReady", 1), 0);
  ASSERT_TRUE(shown(board().quest_box));
  EXPECT_TRUE(shown(board().quest_giver[2])) << "row 0 is the shopkeeper's";
  EXPECT_FALSE(shown(board().quest_giver[1]));
  // After one frame the box holds just the first letter; the highlighted line and text_done wait
  // for the whole text.
  EXPECT_EQ(text(board().box_text), "S");
  EXPECT_EQ(text(board().hilight_text), "");
  EXPECT_EQ(game::quest_manager::text_done, 0);
  // Typing takes 0.07 seconds a character, so the wait grows with the length of the quest's text
  // and a reworded quest needs no change here.
  hg->seconds(0.07 * static_cast<double>(quest(0).text.size()));
  EXPECT_EQ(text(board().box_text), quest(0).text);
  EXPECT_EQ(text(board().hilight_text), "Collect 3 clams");
  EXPECT_EQ(game::quest_manager::text_done, 1);
  EXPECT_EQ(entry_names(), std::vector<std::string>{"0"});
}

TEST_F(QuestFarm, DayThirtyHandsOutNothingAndClosingTheBoxTouchesNoRecord) {
  // A stored day is held to 0..29 at load, so day 30 is only ever in memory,
  // between the last remittance and the ending.
  continue_game(29);
  // Holds back the hand-out at the start, which on day 29 would give row 28 and spoil the check
  // that all rows are still at -1.
  hg->store().set_int("questReady", 0);
  start_farm();
  Zuraviz::day = 30;
  // Day 30 would give row 29, one past the last row, 28. The frame has to leave the table alone,
  // and so does closing a box that has no quest behind it.
  hg->store().set_int("questReady", 1);
  hg->frames(1);
  for (int row = 0; row < 29; ++row) EXPECT_EQ(state(row), -1) << row;
  board().quest_box_close();
  EXPECT_EQ(game::quest_manager::text_done, 1);
}

// ---- States and progress lines ----

TEST_F(QuestFarm, ALineIsWrittenAgainWhenItsCountOrTheLineItselfChanges) {
  // The lines are formatted only when what they show changes; never stale.
  start_with_quest(0);
  // The count goes from 0 to 1, stays for a frame, then goes to 2, so both the rewriting and the
  // unchanged case are covered.
  Zuraviz::sea_item_number[0] = 1;
  hg->frames(1);
  EXPECT_EQ(quest(0).todo, "Clam 1/3");
  hg->frames(1);
  EXPECT_EQ(quest(0).todo, "Clam 1/3");
  Zuraviz::sea_item_number[0] = 2;
  hg->frames(1);
  EXPECT_EQ(quest(0).todo, "Clam 2/3");
  quest(0).todo = "written over";  // as a stored list loaded again would
  hg->frames(1);
  EXPECT_EQ(quest(0).todo, "Clam 2/3");
}

// Done is not final for a delivery: at 3 clams the row turns 2, and at 2 clams it falls back to 1.
// A new row short of its goal stays 0 until its popup is opened.
TEST_F(QuestFarm, RowZeroFollowsTheShellsHeld) {
  start_with_quest(0);
  Zuraviz::sea_item_number[0] = 2;
  hg->frames(1);
  EXPECT_EQ(state(0), 0) << "not opened yet";
  EXPECT_EQ(quest(0).todo, "Clam 2/3");
  open_popup(0);
  EXPECT_EQ(state(0), 1);
  Zuraviz::sea_item_number[0] = 3;
  hg->frames(1);
  EXPECT_EQ(state(0), 2);
  Zuraviz::sea_item_number[0] = 2;  // one sold at the store
  hg->frames(1);
  EXPECT_EQ(state(0), 1);
}

// One row of the table, with the exact progress line and the state expected after one frame.
struct RowCase {
  int row;
  const char* todo;
  int state;
};

class EveryRow : public QuestFarm, public ::testing::WithParamInterface<RowCase> {};

// One inventory, set of levels and counters for all 29 rows: their progress
// lines and whether each is done. Row 2 starts new, row 10 starts done.
TEST_P(EveryRow, ProgressLineAndState) {
  continue_game(0);
  // Five rows read their progress from the store. The key for row 21 is left out on purpose, so
  // that row stays open while row 12, with its mark set, is done.
  hg->store().set_int("quest3", 1);
  hg->store().set_int("quest5", 2);
  hg->store().set_int("quest11", 3);
  hg->store().set_int("quest12", 1);
  hg->store().set_int("quest24", 4);
  start_farm();
  // Written after the start, so the states from the hand-out are replaced and one frame judges all
  // the rows from the same footing.
  for (auto& q : game::quest_Data::daily_quest_list) q.state = 1;
  quest(2).state = 0;
  quest(10).state = 2;
  // The counts mostly differ between sea and farm, so a row that reads the wrong array shows a
  // wrong number. Abalone is 7 in the sea array and 3 in the farm array: row 13 shows 7/4 and is
  // done, row 20 shows 3/5 and is open.
  Zuraviz::sea_item_number = {7, 1, 2, 3, 4, 5, 6, 7, 8};
  Zuraviz::farm_item_number = {10, 3, 0, 0, 0, 5, 2, 3, 0};
  // Levels are stored from zero and shown from one: flipper 2 reads as "Level: 3" and goggle 1 as
  // "Level: 2".
  game::equipment_upgrade::my_flipper = 2;
  game::equipment_upgrade::my_goggle = 1;
  hg->frames(1);
  EXPECT_EQ(quest(GetParam().row).todo, GetParam().todo);
  EXPECT_EQ(state(GetParam().row), GetParam().state);
}

// Row 10 shows 4/6 yet stays done, because its done state is not taken back when the count is
// short. Row 2 shows 3/4 and stays new, since falling short does not open a quest. The trailing
// space in "Shrimp 3/4 " is part of the text compared.
INSTANTIATE_TEST_SUITE_P(
    Table, EveryRow,
    ::testing::Values(RowCase{0, "Clam 7/3", 2}, RowCase{1, "Farmed Seaweed 3/3", 2}, RowCase{2, "Shrimp 3/4 ", 0},
                      RowCase{3, "Gold 1/3", 1}, RowCase{4, "Jellyfish 4/3", 2}, RowCase{5, "Don't Support 2/3", 1},
                      RowCase{6, "Crab 5/2", 2}, RowCase{7, "Shrimp 3/1 Crab 5/1 Octopus 6/1", 2},
                      RowCase{8, "My Flipper Level: 3", 2}, RowCase{9, "Form Octopus 2/3", 1},
                      RowCase{10, "Form Number 4/6", 2}, RowCase{11, "Consecutive Wins 3/3", 2},
                      RowCase{12, "Send 500,000 a day", 2}, RowCase{13, "Abalone 7/4", 2}, RowCase{14, "Farmed Crab 5/5", 2},
                      RowCase{15, "My Goggle Level: 2", 2}, RowCase{16, "Clam 7/5", 2}, RowCase{17, "Farmed Clam 10/10", 2},
                      RowCase{18, "My Flipper Step: 3", 2}, RowCase{19, "Turtle 8/3", 2}, RowCase{20, "Abalone 3/5", 1},
                      RowCase{21, "Send 800,000 a day", 1}, RowCase{22, "Clam 7/2 Shrimp 3/2 Octopus 6/2", 2},
                      RowCase{23, "Farmed Seaweed 3/10", 1}, RowCase{24, "Gold 4/3", 2}, RowCase{25, "Crab 5/5", 2},
                      RowCase{26, "Fish Crab 5/3", 2}, RowCase{27, "Fish Abalone 3/3", 2},
                      RowCase{28, "Caught Resource Type 9/9", 2}),
    [](const ::testing::TestParamInfo<RowCase>& p) { return "row" + std::to_string(p.param.row); });

// ---- Damaged counters and full inventories ----

struct DamagedCounter {
  // The store key that gets the out-of-range value, followed by that value, the row that reads it
  // and what the row must show.
  const char* key;
  int stored;
  int row;
  const char* todo;
  int state;
};

class DamagedCounters : public QuestFarm, public ::testing::WithParamInterface<DamagedCounter> {};

// A hand-edited counter is read within the range play can reach: gold coins
// from zero up, bet streaks from zero to their goal of three, marks 0 or 1.
TEST_P(DamagedCounters, ReadWithinTheirRange) {
  // The counter is stored before the row is handed out. A row that meets its goal goes from new
  // straight to done, without being opened first, which is why the expected states are 0 and 2 but
  // not 1.
  const DamagedCounter c = GetParam();
  hg->store().set_int(c.key, c.stored);
  start_with_quest(c.row);
  hg->frames(1);
  EXPECT_EQ(quest(c.row).todo, c.todo);
  EXPECT_EQ(state(c.row), c.state);
  EXPECT_EQ(hg->store().get_int(c.key, 0), c.stored) << "read, not rewritten";
}

// For quest5, INT_MAX is read as 3 and -1 as 0, while the gold counter has no upper limit and
// shows INT_MAX whole. That key occurs twice, so the index in the test name keeps the names apart:
// quest5_case2 and quest5_case3.
INSTANTIATE_TEST_SUITE_P(Counters, DamagedCounters,
                         ::testing::Values(DamagedCounter{"quest3", INT_MIN, 3, "Gold 0/3", 0},
                                           DamagedCounter{"quest24", INT_MAX, 24, "Gold 2147483647/3", 2},
                                           DamagedCounter{"quest5", INT_MAX, 5, "Don't Support 3/3", 2},
                                           DamagedCounter{"quest5", -1, 5, "Don't Support 0/3", 0},
                                           DamagedCounter{"quest11", 29, 11, "Consecutive Wins 3/3", 2},
                                           DamagedCounter{"quest12", INT_MAX, 12, "Send 500,000 a day", 2},
                                           DamagedCounter{"quest21", INT_MIN, 21, "Send 800,000 a day", 0}),
                         [](const auto& p) { return std::string(p.param.key) + "_case" + std::to_string(p.index); });

// Additions must saturate, not wrap: 40000 on a full purse leaves INT_MAX, and 5 nets on INT_MAX -
// 2 would pass the top by 3. The clams are taken even though the purse gains nothing.
TEST_F(QuestFarm, ClaimsIntoAFullPurseOrAFullSlotStopAtTheTop) {
  hg->store().set_int("Zuraviz_money", INT_MAX);
  hg->store().set_int("Zuraviz_item_inven_number0", INT_MAX - 2);
  hg->store().set_int("quest5", 3);
  start_with_quest(5);
  quest(0).state = 1;
  Zuraviz::sea_item_number[0] = 3;
  hg->frames(1);
  open_popup(0);
  tap_claim();
  EXPECT_EQ(Zuraviz::money, INT_MAX);
  EXPECT_EQ(Zuraviz::sea_item_number[0], 0);
  // Lets the first reward display finish, which closes its popup, before the next quest is opened.
  hg->seconds(1);
  open_popup(5);
  tap_claim();
  EXPECT_EQ(Zuraviz::item_inven[Zuraviz::net], INT_MAX);
}

// The key itself must be gone, not set to zero, so the check uses has_key.
TEST_F(QuestFarm, RowFiveIsDoneAtThreeAndItsClaimDeletesTheCounter) {
  hg->store().set_int("quest5", 3);
  start_with_quest(5);
  hg->frames(1);
  EXPECT_EQ(state(5), 2);
  open_popup(5);
  tap_claim();
  EXPECT_EQ(Zuraviz::item_inven[Zuraviz::net], 5);
  EXPECT_FALSE(hg->store().has_key("quest5"));
}

TEST_F(QuestFarm, OneGoldCounterPerGoldQuestAndEachClaimDeletesItsOwn) {
  // Day 25 hands out row 24; row 3 is opened by hand below, so both gold quests are on the board
  // together with different counts.
  continue_game(25);
  hg->store().set_int("quest3", 3);
  hg->store().set_int("quest24", 2);
  start_farm();
  close_quest_box();
  quest(3).state = 1;
  hg->frames(1);
  EXPECT_EQ(state(3), 2);
  EXPECT_EQ(state(24), 0);
  EXPECT_EQ(quest(3).todo, "Gold 3/3");
  EXPECT_EQ(quest(24).todo, "Gold 2/3");
  open_popup(3);
  tap_claim();
  EXPECT_EQ(Zuraviz::money, 50000);
  EXPECT_FALSE(hg->store().has_key("quest3"));
  // The claim of row 3 must leave the count of 2 for row 24 alone.
  EXPECT_EQ(hg->store().get_int("quest24", 0), 2);
}

// The flipper still meets the goal after the claim, so a check that did not skip claimed rows
// would turn the state back to 2 and pay again. The second look, a second later, must still find
// -1 and 5 nets.
TEST_F(QuestFarm, RowEightClaimedPaysNetsShowsTheNetAndIsNeverCheckedAgain) {
  start_with_quest(8);
  game::equipment_upgrade::my_flipper = 1;
  hg->frames(1);
  ASSERT_EQ(state(8), 2);
  open_popup(8);
  EXPECT_TRUE(shown(board().reward_active));
  tap_claim();
  EXPECT_EQ(Zuraviz::item_inven[Zuraviz::net], 5);
  EXPECT_EQ(state(8), -1);
  EXPECT_TRUE(shown(board().reward_item));
  EXPECT_FALSE(shown(board().reward_money));
  EXPECT_EQ(board().reward_item->sprite.name, "rewards/net");
  EXPECT_EQ(text(board().money_text), "0");
  EXPECT_EQ(plays("reward_click"), 1);
  hg->seconds(1);
  EXPECT_EQ(state(8), -1);
  EXPECT_EQ(Zuraviz::item_inven[Zuraviz::net], 5);
}

TEST_F(QuestFarm, RowTwentyEightTakesOneOfEveryKind) {
  start_with_quest(28);
  // Two kinds are held more than once, so taking one of each can be told from emptying the slots:
  // 2 becomes 1 and 3 becomes 2, while the single ones become 0.
  Zuraviz::sea_item_number = {1, 2, 1, 1, 3, 1, 1, 1, 1};
  hg->frames(1);
  open_popup(28);
  tap_claim();
  EXPECT_EQ(Zuraviz::sea_item_number, (std::array<int, 9>{0, 1, 0, 0, 2, 0, 0, 0, 0}));
  EXPECT_EQ(Zuraviz::money, 300000);
  EXPECT_EQ(text(board().money_text), "300000");
  EXPECT_TRUE(shown(board().reward_money));
  EXPECT_FALSE(shown(board().reward_item));
}

TEST_F(QuestFarm, RowNineteenTakesOnlyTheTurtles) {
  start_with_quest(19);
  // Turtles are the last slot, and 3 of them meet the goal exactly. The clams and the filled farm
  // array are there to show any item taken by mistake.
  Zuraviz::sea_item_number = {2, 0, 0, 0, 0, 0, 0, 0, 3};
  Zuraviz::farm_item_number = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  hg->frames(1);
  open_popup(19);
  tap_claim();
  EXPECT_EQ(Zuraviz::sea_item_number, (std::array<int, 9>{2, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Zuraviz::farm_item_number, (std::array<int, 9>{1, 1, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(Zuraviz::item_inven, (std::array<int, 4>{0, 0, 0, 3}));
}

// Five clams meet both goals, 3 and 5. Claiming row 16 uses them all, so on the next frame row 0
// has 0 of 3 and goes back to open.
TEST_F(QuestFarm, RowsZeroAndSixteenShareTheShells) {
  start_with_quest(16);
  quest(0).state = 1;
  Zuraviz::sea_item_number[0] = 5;
  hg->frames(1);
  ASSERT_EQ(state(0), 2);
  ASSERT_EQ(state(16), 2);
  open_popup(16);
  tap_claim();
  EXPECT_EQ(Zuraviz::sea_item_number[0], 0);
  EXPECT_EQ(Zuraviz::item_inven[Zuraviz::double_item], 5);
  hg->frames(1);
  EXPECT_EQ(state(0), 1);
}

TEST_F(QuestFarm, EquipmentRowsBeforeTheStoreIsVisitedShowLevelOneAndStayDone) {
  game::quest_Data::tutorial_quest_list = game::new_tutorial_quests();
  game::quest_Data::daily_quest_list = game::new_daily_quests();
  // The levels held at the start are below both goals, so these rows can be done only because the
  // stored lists say so.
  quest(8).state = 2;
  quest(18).state = 2;
  game::save_quest_lists(hg->store());
  game::quest_Data::reset_statics();
  continue_game(19);
  // Without this, day 19 would hand out row 18, one of the two rows whose stored state is under
  // test.
  hg->store().set_int("questReady", 0);
  start_farm();
  hg->frames(1);
  EXPECT_EQ(quest(8).todo, "My Flipper Level: 1");
  EXPECT_EQ(quest(18).todo, "My Flipper Step: 1");
  EXPECT_EQ(state(8), 2);
  EXPECT_EQ(state(18), 2);
  open_popup(8);
  tap_claim();
  EXPECT_EQ(Zuraviz::item_inven[Zuraviz::net], 5);
}

// ---- Claims that must not pay ----

TEST_F(QuestFarm, QuestRewardOutsideTheTableDoesNothing) {
  start_with_quest(0);
  Zuraviz::sea_item_number[0] = 3;
  // Valid rows are 0 to 28, so these are the nearest indexes on either side. The 3 clams held
  // would pay row 0 if a bad index were moved to the nearest row.
  for (const int idx : {-1, 29}) daily().quest_reward(idx);
  hg->frames(1);
  EXPECT_EQ(Zuraviz::money, 0);
  EXPECT_EQ(Zuraviz::sea_item_number[0], 3);
  EXPECT_FALSE(shown(board().reward_image));
}

// Money of 80000 or a second reward_click would mean that the second tap was paid.
TEST_F(QuestFarm, ASecondTapWhileTheRewardRisesPaysNothing) {
  start_with_quest(0);
  Zuraviz::sea_item_number[0] = 3;
  hg->frames(1);
  open_popup(0);
  tap_claim();
  ASSERT_TRUE(shown(board().reward_active)) << "the popup waits for the reward display";
  tap_claim();
  hg->seconds(1);
  EXPECT_EQ(Zuraviz::money, 40000);
  EXPECT_EQ(Zuraviz::sea_item_number[0], 0);
  EXPECT_EQ(plays("reward_click"), 1);
}

TEST_F(QuestFarm, LeavingTheFarmWhileTheRewardRisesStoresTheClaimWithTheMoney) {
  start_with_quest(0);
  Zuraviz::sea_item_number[0] = 3;
  hg->frames(1);
  open_popup(0);
  tap_claim();
  // Leaves before the reward has risen, so the save cannot depend on the end of that display.
  // Money and claim must be stored together: with the money alone, the quest could be claimed
  // again after loading.
  farm().go_sea();
  hg->frames(1);
  ASSERT_EQ(hg->scene(), "sea");
  EXPECT_EQ(hg->store().get_int("Zuraviz_money", 0), 40000);
  // The text searched for depends on the order of the members and on there being no spaces in the
  // stored JSON.
  EXPECT_NE(hg->store().get_string("daily_quest", "").find(R"({"state":-1,"summary":"Collect 3 clams")"), std::string::npos);
}

TEST_F(QuestFarm, ADeliveryNoLongerHeldIsNeitherTakenNorPaid) {
  start_with_quest(0);
  Zuraviz::sea_item_number[0] = 1;
  // Calls past the board, with 1 clam of the 3 needed, so quest_reward has to check the holding
  // itself.
  daily().quest_reward(0);
  EXPECT_EQ(Zuraviz::sea_item_number[0], 1);
  EXPECT_EQ(Zuraviz::money, 0);
}

TEST_F(QuestFarm, AClaimOfAQuestNotDoneIsRefused) {
  start_with_quest(0);
  Zuraviz::sea_item_number[0] = 2;
  open_popup(0);
  EXPECT_FALSE(shown(board().reward_active));
  EXPECT_TRUE(shown(board().reward_inactive));
  tap(board().reward_inactive->game_object());
  // The tap tries the inactive control and this call goes to the handler directly; neither may
  // pay. The row ends at 1 because opening the popup moved it on from new.
  board().clicked_reward_button();
  EXPECT_EQ(Zuraviz::money, 0);
  EXPECT_EQ(Zuraviz::sea_item_number[0], 2);
  EXPECT_EQ(state(0), 1);
}

// ---- The remittance's flags ----

TEST_F(QuestFarm, BigRemittancesMarkTheirQuestsOnlyWhileOpen) {
  continue_game(13);
  hg->store().set_int("Zuraviz_money", 2000000);
  hg->store().set_int("questReady", 0);
  start_farm();
  quest(12).state = 1;
  quest(21).state = 2;
  farm().repay();
  // One sum passes both goals, 500,000 and 800,000, so the rows' states alone decide which mark is
  // written.
  farm().number_pad("900000");
  farm().send_money();
  EXPECT_EQ(hg->store().get_int("quest12", 0), 1);
  EXPECT_FALSE(hg->store().has_key("quest21")) << "a done quest is not open";
  // The remittance writes just the mark; the row turns done when the next frame reads it.
  hg->frames(1);
  EXPECT_EQ(state(12), 2);
}

}  // namespace
}  // namespace quest_tests

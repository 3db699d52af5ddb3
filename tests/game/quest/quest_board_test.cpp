/*
 * Checks what the quest board shows and how its parts follow one another: entries, markers, the
 * wiggling icon, the popup, the reward display, the typed quest box and the pages. Tests set quest
 * states and counts through the QuestFarm fixture, let frames or seconds pass, and read the
 * board's objects. Time matters, because the icon, the typing and the reward display run over
 * several frames, so the waits are chosen to fall inside or after a given phase. Claims and
 * refreshes are also followed into the stored lists.
 */
#include <string>
#include <vector>

#include "engine/save/pref_store.h"
#include "quest_fixture.h"

namespace quest_tests {
namespace {

using game::Zuraviz;
using UIstate = game::UI_manager::UIstate;

TEST_F(QuestFarm, TutorialEntryFirstThenDailyEntriesWithTheirBadgesAndBothMarkers) {
  continue_game(4);
  // Stops the hand-out for day 4, which would be row 3, so the states set by hand below stay as
  // written.
  hg->store().set_int("questReady", 0);
  // Meets the goal of row 3, so its count agrees with the done state set below when the frame
  // checks progress.
  hg->store().set_int("quest3", 3);
  start_farm();
  game::quest_Data::tutorial_quest_list[0].state = 1;
  quest(0).state = 0;
  quest(3).state = 2;
  // The states were written directly, so the entries are rebuilt by hand. Rows at -1 get no entry,
  // which leaves the tutorial and rows 0 and 3.
  board().quest_contents_update();
  hg->frames(1);
  EXPECT_EQ(entry_names(), (std::vector<std::string>{"tutorial0", "0", "3"}));
  EXPECT_TRUE(shown(board().new_exist));
  EXPECT_TRUE(shown(board().done_exist));
  EXPECT_TRUE(board().icon_effect_coroutine.running());

  engine::GameObject* tutorial_entry = board().content_parent->find("tutorial0");
  EXPECT_TRUE(part_on(tutorial_entry, "tutorial_mark"));
  EXPECT_FALSE(part_on(tutorial_entry, "touch")) << "a tutorial entry does not open";
  EXPECT_TRUE(part_on(tutorial_entry, "badge_open"));
  EXPECT_EQ(part_text(tutorial_entry, "summary_line"), "Gather 1 or more resources from the sea");
  EXPECT_TRUE(part_on(entry(0), "badge_new"));
  EXPECT_TRUE(part_on(entry(0), "finish_todo"));
  EXPECT_FALSE(part_on(entry(0), "finish_done"));
  EXPECT_TRUE(part_on(entry(3), "badge_done"));
  EXPECT_TRUE(part_on(entry(3), "finish_done"));
  EXPECT_EQ(part_text(entry(3), "type_line"), "Collect Money from the Sea");
}

// The looks fall at 0.21, 2.01 and 5.41 seconds: during the wiggle, just after its two seconds,
// and past the full five. Rotation is 0 at the first two, so the running coroutine is what shows
// that the icon is resting and not finished.
TEST_F(QuestFarm, TheIconWigglesTwoSecondsThenRestsThree) {
  start_with_quest(0);
  auto& icon = board().quest_icon->transform();
  EXPECT_FLOAT_EQ(icon.rotation, -5) << "turned clockwise";
  hg->seconds(0.21);
  EXPECT_FLOAT_EQ(icon.rotation, 0);
  hg->seconds(1.8);
  EXPECT_FLOAT_EQ(icon.rotation, 0);
  EXPECT_TRUE(board().icon_effect_coroutine.running()) << "resting";
  hg->seconds(3.4);
  EXPECT_FALSE(board().icon_effect_coroutine.running());
}

TEST_F(QuestFarm, NoQuestNewOrDoneLeavesTheMarkersHiddenAndTheIconAtRest) {
  start_with_quest(0);
  open_popup(0);
  board().quest_popup_close();
  // Longer than the five seconds of wiggle and rest, so a round begun while the quest was new has
  // ended. Opening the popup made the quest neither new nor done, so no other round may start.
  hg->seconds(5.5);
  EXPECT_FALSE(shown(board().new_exist));
  EXPECT_FALSE(shown(board().done_exist));
  EXPECT_FALSE(board().icon_effect_coroutine.running());
  EXPECT_FLOAT_EQ(board().quest_icon->transform().rotation, 0);
}

TEST_F(QuestFarm, OpeningANewQuestShowsItsGiverTextAndProgressAndClearsTheNewMarker) {
  start_with_quest(0);
  Zuraviz::sea_item_number[0] = 1;
  // The progress line is written during a frame, so the popup would otherwise open with a line
  // from before the clam was added.
  hg->frames(1);
  ASSERT_TRUE(shown(board().new_exist));
  open_popup(0);
  EXPECT_EQ(open_panel(), UIstate::quest);
  EXPECT_EQ(state(0), 1);
  EXPECT_FALSE(shown(board().new_exist));
  ASSERT_TRUE(shown(board().popup));
  // The popup carries the row number as its name.
  EXPECT_EQ(board().popup->name(), "0");
  EXPECT_TRUE(shown(board().persons[2]));
  EXPECT_FALSE(shown(board().persons[1]));
  EXPECT_EQ(text(board().text), quest(0).text);
  EXPECT_EQ(text(board().todo_text), "Clam 1/3");
  EXPECT_EQ(text(board().reward_text), "40,000 won");
  EXPECT_FALSE(shown(board().reward_active));
  EXPECT_TRUE(shown(board().reward_inactive));
  EXPECT_EQ(plays("button_click"), 1);
}

TEST_F(QuestFarm, TheClaimedEntryStaysUntilTheRewardHasRisenAndWaited) {
  start_with_quest(0);
  Zuraviz::sea_item_number[0] = 3;
  hg->frames(1);
  open_popup(0);
  tap_claim();
  // The resting height of the display. It rises 40 from here, to about -12, and must be back at
  // exactly this height once hidden.
  const float start_y = -52;
  EXPECT_EQ(entry_names(), std::vector<std::string>{"0"});
  hg->seconds(0.2);
  EXPECT_GT(board().reward_image->game_object().transform().local_position.y, start_y);
  EXPECT_TRUE(shown(board().popup));
  hg->seconds(0.4);
  // The rise stops at the last step of a third of a second that does not pass the top.
  EXPECT_NEAR(board().reward_image->game_object().transform().local_position.y, start_y + 40, 2.5);
  // 0.95 seconds after the claim, the rise and the wait are both over: popup and entry are gone
  // and the claim is stored.
  hg->seconds(0.35);
  EXPECT_FALSE(shown(board().popup));
  EXPECT_FALSE(shown(board().reward_image));
  EXPECT_FLOAT_EQ(board().reward_image->game_object().transform().local_position.y, start_y);
  EXPECT_TRUE(entry_names().empty());
  EXPECT_NE(hg->store().get_string("daily_quest", "").find(R"({"state":-1,"summary":"Collect 3 clams")"), std::string::npos);
}

TEST_F(QuestFarm, TwoClaimsInQuickSuccessionLeaveTheRewardDisplayAtRest) {
  start_with_quest(16);
  quest(0).state = 1;
  // Exactly enough for both claims, 3 for row 0 and then 5 for row 16, so the second is still done
  // after the first has been paid.
  Zuraviz::sea_item_number[0] = 8;
  hg->frames(1);
  open_popup(0);
  tap_claim();
  // Cuts into the first rise, so the second claim starts while the display is above its resting
  // height. If it took that height as its start, the display would end too high.
  hg->seconds(0.1);
  board().quest_popup_close();
  hg->frames(1);
  tap(*entry(16)->find("touch"));
  tap_claim();
  hg->seconds(1.5);
  EXPECT_EQ(Zuraviz::money, 40000);
  EXPECT_EQ(Zuraviz::item_inven[Zuraviz::double_item], 5);
  EXPECT_FLOAT_EQ(board().reward_image->game_object().transform().local_position.y, -52);
  EXPECT_TRUE(entry_names().empty());
}

TEST_F(QuestFarm, QuestBoxFirstTapCompletesTheTextSecondTapClosesIt) {
  continue_game(2);
  start_farm();
  ASSERT_TRUE(shown(board().quest_giver[1])) << "row 1 is the father's";
  // At 0.07 seconds a character about seven are typed by now, so the giver is still talking and
  // the first tap has text left to complete.
  hg->seconds(0.5);
  EXPECT_TRUE(hg->component<engine::Animator>("giver_dad").get_bool("talking"));
  tap(*board().quest_box_touch);
  EXPECT_EQ(text(board().box_text), quest(1).text);
  EXPECT_EQ(text(board().hilight_text), "Harvest farmed seaweed 3 times");
  EXPECT_TRUE(shown(board().quest_box));
  // The talking flag is looked at a frame after the tap, to let the change reach the animator.
  hg->frames(1);
  EXPECT_FALSE(hg->component<engine::Animator>("giver_dad").get_bool("talking"));
  // Counted after the first tap, so the comparison below covers just the tap that closes the box.
  const int clicks = plays("item_click");
  tap(*board().quest_box_touch);
  EXPECT_FALSE(shown(board().quest_box));
  EXPECT_FALSE(shown(board().quest_bg));
  EXPECT_FALSE(shown(board().quest_giver[1]));
  EXPECT_FALSE(shown(board().quest_box_touch));
  EXPECT_EQ(plays("item_click"), clicks + 1);
}

TEST_F(QuestFarm, ARefreshWithAnEmptyListStoresNothing) {
  continue_game(0);
  start_farm();
  // These markers are not valid lists; any save would replace them. Emptying the daily list alone
  // must protect the tutorial key too.
  hg->store().set_string("tutorial_quest", "kept");
  hg->store().set_string("daily_quest", "kept too");
  game::quest_Data::daily_quest_list.clear();
  board().quest_contents_update();
  EXPECT_EQ(hg->store().get_string("tutorial_quest", ""), "kept");
  EXPECT_EQ(hg->store().get_string("daily_quest", ""), "kept too");
}

TEST_F(QuestFarm, ABoardOfMoreThanAPageTurnsToTheNewQuestAndPagesBothWays) {
  continue_game(8);
  start_farm();
  close_quest_box();
  // Day 8 hands out row 7 as new, and these seven open rows bring the board to eight entries, more
  // than one page holds.
  for (int row = 0; row < 7; ++row) quest(row).state = 1;
  tutorial().quest_ui_open();
  hg->seconds(0.3);
  auto* list = board().content_parent->get_component<game::quest_board_list>();
  EXPECT_EQ(list->page_count(), 2);
  // Pages count from zero here but from one on screen, so page 1 is shown as "2/2". It is the last
  // page, hence no button for the next.
  EXPECT_EQ(list->page, 1) << "the page of the new quest 7";
  EXPECT_TRUE(shown(entry(7)));
  EXPECT_FALSE(shown(entry(0)));
  ASSERT_TRUE(shown(list->prev_page_button));
  EXPECT_FALSE(shown(list->next_page_button));
  EXPECT_EQ(text(list->page_text), "2/2");
  tap(*list->prev_page_button);
  EXPECT_EQ(list->page, 0);
  EXPECT_TRUE(shown(entry(0)));
  EXPECT_FALSE(shown(entry(7)));
}

TEST_F(QuestFarm, TheQuestIconOpensTheBoardAndItsCloseControlClosesIt) {
  // Day 0 hands out nothing, so the board opens with its empty note.
  continue_game(0);
  start_farm();
  tap(hg->object("quest_button"));
  hg->seconds(0.3);
  EXPECT_EQ(open_panel(), UIstate::quest);
  EXPECT_TRUE(hg->shown("panel_quest"));
  EXPECT_TRUE(hg->shown("empty_note"));
  tap(*hg->object("panel_quest").find("close"));
  EXPECT_EQ(open_panel(), UIstate::None);
  EXPECT_FALSE(hg->shown("panel_quest"));
}

}  // namespace
}  // namespace quest_tests

/*
 * Walks the introduction from the collector's line through the eleven tour steps, the three
 * tutorial quests and the closing tips. Progress is kept in the stored number isQuest, which goes
 * from 3 to 6 as the farm notices a catch, a harvest and a store visit. Tests either start with an
 * empty store, which is a new game, or enter at a chosen stage. They change stock or stored
 * values, run a frame so the farm can react, and then check the bubble, the board and the stage.
 */
#include <string>

#include "engine/save/pref_store.h"
#include "game/farm/Cam_Manager.h"
#include "game/quest/tutorial_script.h"
#include "quest_fixture.h"

namespace quest_tests {
namespace {

using game::tutorial_quest;
using game::Zuraviz;

class Tutorial : public QuestFarm {
 protected:
  /// A game back on the farm at tutorial stage `stage`.
  void continue_at_stage(int stage) {
    // The stage is written after continue_game, so it stands whatever that call stored under the
    // same key.
    continue_game(0);
    hg->store().set_int("isQuest", stage);
  }
  // An absent key reads as 1, the stage at which the tour is still to be taken.
  int stage() { return hg->store().get_int("isQuest", 1); }
  static int tutorial_state(int i) { return game::quest_Data::tutorial_state(i); }
  std::string bubble() { return text(tutorial().bubble_text); }
  // The bubble counts as open only together with the layer that takes its tap. Steps 7 and 11 of
  // the tour show a bubble without that layer, so this is false there.
  bool bubble_open() { return shown(tutorial().bubble_parent) && shown(tutorial().touch_bg); }
  /// The one highlight frame shown, or -1 (and a failure when several are).
  int frame_shown() {
    // The search goes on after the first hit to catch a second frame. With frames 2 and 5 both
    // shown, the check fails at 5 and names both; being an EXPECT, it lets the test run on with 5
    // as the result.
    int found = -1;
    for (std::size_t i = 0; i < tutorial().hilight.size(); ++i) {
      if (!shown(tutorial().hilight[i])) continue;
      EXPECT_EQ(found, -1) << "frames " << found << " and " << i << " shown together";
      found = static_cast<int>(i);
    }
    return found;
  }
};

// One frame types one letter, hence the lone H. The first tap completes the line and the second
// closes the box and opens the tour, which also puts tutorial quest 0 on the board and in the
// store.
TEST_F(Tutorial, TheCollectorsLineIsTypedAndATapShowsItWhole) {
  start_farm();  // an empty store: a new game
  ASSERT_TRUE(shown(tutorial().quest_box));
  EXPECT_TRUE(shown(tutorial().sache));
  EXPECT_TRUE(shown(tutorial().quest_UIs));
  EXPECT_EQ(text(tutorial().text), "H");
  EXPECT_EQ(tutorial_quest::quest_num, 1);
  tap(*tutorial().touch_bg);
  EXPECT_EQ(text(tutorial().text), game::kCollectorLine);
  EXPECT_TRUE(shown(tutorial().quest_box)) << "the first tap only completes the line";
  // A second is allowed to pass because typing left running would overwrite or lengthen the
  // completed line.
  hg->seconds(1);
  EXPECT_EQ(text(tutorial().text), game::kCollectorLine) << "the typing stopped";
  tap(*tutorial().touch_bg);
  EXPECT_FALSE(shown(tutorial().quest_box));
  EXPECT_TRUE(bubble_open());
  EXPECT_EQ(bubble(), game::tour_lines()[0]);
  EXPECT_EQ(tutorial_state(0), 1);
  EXPECT_EQ(entry_names(), std::vector<std::string>{"tutorial0"});
  EXPECT_NE(hg->store().get_string("tutorial_quest", "").find(R"({"state":1,"summary":"Gather 1 or more)"), std::string::npos);
  // One click sound for each of the two taps, so a tap handled twice would show up here.
  EXPECT_EQ(plays("item_click"), 2);
}

// What the screen must show at one tour step. Steps count from 1 while the lines count from 0, so
// step 3 goes with lines[2].
struct TourRow {
  int step;
  int frame;  ///< -1: none
  bool touch, switch_copy, sea_copy, backdrop;
  float bubble_y;
};

// The tour, tap by tap: the frame shown, what takes the next tap and where the bubble is.
TEST_F(Tutorial, EachTourLineHighlightsItsPartOfTheScreen) {
  start_farm();
  // Next_text is what a tap on the layer leads to: the first call finishes the typing, the second
  // leaves the line and reaches step 1.
  tutorial().Next_text();
  tutorial().Next_text();  // the collector's line, then the tour
  // Exactly one of the three tap targets is on in each row: the full layer, the switch's copy at
  // step 7, or the sea sign's copy at step 11. The backdrop covers only the two steps without a
  // frame.
  const TourRow rows[] = {
      {1, -1, true, false, false, true, 60},   {2, -1, true, false, false, true, 60},  {3, 0, true, false, false, false, 60},
      {4, 1, true, false, false, false, 60},   {5, 2, true, false, false, false, 60},  {6, 3, true, false, false, false, 60},
      {7, 4, false, true, false, false, 60},   {8, 5, true, false, false, false, 60},  {9, 6, true, false, false, false, -140},
      {10, 7, true, false, false, false, -140}, {11, 8, false, false, true, false, 160},
  };
  const auto lines = game::tour_lines();
  for (const TourRow& r : rows) {
    SCOPED_TRACE("tour step " + std::to_string(r.step));
    ASSERT_EQ(tutorial_quest::step, r.step);
    EXPECT_EQ(bubble(), lines[static_cast<std::size_t>(r.step - 1)]);
    EXPECT_EQ(frame_shown(), r.frame);
    EXPECT_EQ(shown(tutorial().touch_bg), r.touch);
    EXPECT_EQ(shown(tutorial().Scrollbar_tuto), r.switch_copy);
    EXPECT_EQ(shown(tutorial().sea_icon_fake), r.sea_copy);
    EXPECT_EQ(shown(tutorial().quest_bg), r.backdrop);
    EXPECT_FLOAT_EQ(tutorial().bubble_parent->transform().local_position.y, r.bubble_y);
    // The layer is off at step 7, so the tap has to go to the copy, which must both move the
    // camera to the beach and advance the tour; the next row's step check proves the latter.
    // Nothing is tapped at step 11, because its sea sign leaves the scene.
    if (r.step == 7) {
      tap(tutorial().Scrollbar_tuto->game_object());  // the copy of the switch, and it does switch
      hg->seconds(0.6);
      EXPECT_EQ(hg->component<game::Cam_Manager>("cam_manager").camPos, game::Cam_Manager::CamPos::beach);
    } else if (r.step < 11) {
      tap(*tutorial().touch_bg);
    }
  }
  // A further call at the last step must change nothing, or it would read past the eleven lines.
  tutorial().Next_text();
  EXPECT_EQ(bubble(), lines[10]) << "the tour has no twelfth line";
  EXPECT_EQ(frame_shown(), 8);
}

// Leaving by the copied sea sign must store stage 3 as well as change the scene, since the farm
// picks up the introduction from that number on the way back.
TEST_F(Tutorial, TheTourSeaSignWritesStageThreeAndDives) {
  start_farm();
  for (int i = 0; i < 12; ++i) tutorial().Next_text();  // the line, its skip, then ten tour taps
  ASSERT_TRUE(shown(tutorial().sea_icon_fake));
  hg->frames(1);
  tap(tutorial().sea_icon_fake->game_object());
  EXPECT_EQ(hg->scene(), "sea");
  EXPECT_EQ(stage(), 3);
}

// Each stage waits for its own event: 3 for something caught, 4 for something harvested, 5 for the
// store visit. A step takes the previous quest off the board and puts the next one on, and frames
// without the event leave the stage alone.
TEST_F(Tutorial, TheThreeQuestsFollowTheFirstCatchHarvestAndStoreVisitThenTheTips) {
  continue_at_stage(3);
  start_farm();
  hg->frames(2);
  EXPECT_EQ(stage(), 3) << "back from the sea with nothing";
  EXPECT_FALSE(bubble_open());

  // Stock is set on the running game and noticed on the next frame. Index 4 shows that any kind
  // counts, not just the first.
  Zuraviz::sea_item_number[4] = 1;
  hg->frames(1);
  EXPECT_EQ(stage(), 4);
  EXPECT_TRUE(bubble_open());
  EXPECT_EQ(bubble(), game::kAfterFirstDive);
  EXPECT_EQ(tutorial_state(0), -1);
  EXPECT_EQ(tutorial_state(1), 1);
  EXPECT_EQ(entry_names(), std::vector<std::string>{"tutorial1"});
  tap(*tutorial().touch_bg);
  EXPECT_FALSE(bubble_open());

  Zuraviz::farm_item_number[4] = 1;
  hg->frames(1);
  EXPECT_EQ(stage(), 5);
  EXPECT_EQ(bubble(), game::kAfterFirstHarvest);
  EXPECT_EQ(tutorial_state(1), -1);
  EXPECT_EQ(tutorial_state(2), 1);
  EXPECT_EQ(entry_names(), std::vector<std::string>{"tutorial2"});
  tap(*tutorial().touch_bg);
  hg->frames(3);
  EXPECT_EQ(stage(), 5) << "the store not visited yet";

  hg->store().set_int("storeNew", 0);  // what the store's first visit writes
  hg->frames(1);
  EXPECT_EQ(stage(), 6);
  const auto tips = game::stamina_tips();
  EXPECT_EQ(bubble(), tips[0]);
  tap(*tutorial().touch_bg);
  EXPECT_EQ(bubble(), tips[1]);
  tap(*tutorial().touch_bg);
  EXPECT_EQ(bubble(), tips[2]);
  tap(*tutorial().touch_bg);
  EXPECT_FALSE(bubble_open());
  // Extra frames show that the tips do not open again once closed, although storeNew is still 0.
  hg->frames(3);
  EXPECT_EQ(stage(), 6);
  EXPECT_FALSE(bubble_open());
}

// The harvest still moves the stage from 4 to 5, but the third quest is skipped because its
// condition is already met. Stage 6 follows one frame later, so the two changes are checked on
// separate frames.
TEST_F(Tutorial, AStoreVisitedBeforeTheFirstHarvestNeverPutsItsQuestOnTheBoard) {
  continue_at_stage(4);
  hg->store().set_int("storeNew", 0);
  start_farm();
  Zuraviz::farm_item_number[0] = 1;
  hg->frames(1);
  EXPECT_EQ(stage(), 5);
  EXPECT_EQ(tutorial_state(2), -1);
  EXPECT_TRUE(entry_names().empty());
  EXPECT_EQ(hg->store().get_string("tutorial_quest", "").find(R"("state":1)"), std::string::npos)
      << "the stored board holds no tutorial quest either";
  hg->frames(1);
  EXPECT_EQ(stage(), 6);
  EXPECT_EQ(bubble(), game::stamina_tips()[0]);
}

// The store drops the quest in memory, while the farm reads its lists from the text. If the text
// were not saved again first, the old state 1 would come back with it. The store is therefore
// examined after load and before the first farm frame.
TEST_F(Tutorial, TheStoresFirstVisitTakesItsQuestOffTheStoredBoardOnTheWayBack) {
  continue_at_stage(4);
  start_farm();
  Zuraviz::farm_item_number[0] = 1;
  hg->frames(1);
  ASSERT_EQ(tutorial_state(2), 1);
  hg->load("store");
  hg->frames(3);
  ASSERT_EQ(tutorial_state(2), -1) << "the store's first visit";
  hg->load("farm");
  EXPECT_EQ(hg->store().get_string("tutorial_quest", "").find(R"("state":1)"), std::string::npos)
      << "stored as the farm is built, before the board reads the stored lists back";
  hg->frames(1);
  EXPECT_EQ(tutorial_state(2), -1);
  EXPECT_TRUE(entry_names().empty());
  EXPECT_EQ(stage(), 6);
}

// The tour's early steps describe the farm view, so reopening at stage 1 has to override the
// stored beach position. A second is given for the camera to arrive before its x is compared.
TEST_F(Tutorial, AGameLeftDuringTheIntroductionOpensTheTourAgainOnTheFarmView) {
  continue_at_stage(1);
  hg->store().set_int("camPos", 1);  // left on the beach side of the tour
  start_farm();
  EXPECT_TRUE(bubble_open());
  EXPECT_EQ(bubble(), game::tour_lines()[0]);
  EXPECT_EQ(tutorial_state(0), 1);
  hg->seconds(1);
  auto& cams = hg->component<game::Cam_Manager>("cam_manager");
  EXPECT_EQ(cams.camPos, game::Cam_Manager::CamPos::farm);
  EXPECT_FLOAT_EQ(cams.mainCam->game_object().transform().local_position.x, cams.farm_position.x);
}

}  // namespace
}  // namespace quest_tests

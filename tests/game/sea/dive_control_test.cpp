/*
 * Follows a dive from the tutorial or start button, through stamina, items and panels, to the
 * return to the farm. `enter` leaves the dive paused at its start, `begin` sets it running, and
 * `enter_and_begin` serves tests that need a running dive. Stamina and item effects advance only
 * in unpaused time, so many tests open a panel midway and check that nothing moved on. Player
 * state lives in statics that outlast a scene change, and going home also writes it to the store.
 */
#include "sea_fixture.h"

#include "engine/anim/animator.h"

namespace sea_tests {
namespace {

using Slot = Zuraviz::ItemSlot;

struct TutorialCase {
  int sea_new;  ///< stored "IsSeaNew", -1 absent
  bool tutorial;
};

class FirstDive : public SeaTest, public ::testing::WithParamInterface<TutorialCase> {};

// Showing the tutorial stores 0, so the next dive goes straight to the start button. When it is
// skipped the stored value must stay as it was, 2 included.
TEST_P(FirstDive, ShowsTheTutorialOnlyOnTheFirstDive) {
  enter({.sea_new = GetParam().sea_new});
  EXPECT_EQ(hg->shown("tutorial_parent"), GetParam().tutorial);
  EXPECT_EQ(hg->shown("start_button"), !GetParam().tutorial);
  EXPECT_TRUE(dive().paused());
  EXPECT_EQ(hg->store().get_int(game::keys::is_sea_new, -1), GetParam().tutorial ? 0 : GetParam().sea_new);
}

// The name adds 1 to the stored value because -1 would put a minus sign in it, and test names may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Dive, FirstDive,
                         ::testing::Values(TutorialCase{-1, true}, TutorialCase{1, true}, TutorialCase{0, false},
                                           TutorialCase{2, false}),
                         [](const auto& p) { return "IsSeaNew_" + std::to_string(p.param.sea_new + 1) + "_tutorial_" + (p.param.tutorial ? "yes" : "no"); });

// The start button is hidden until the fourth page is tapped, so `begin` can work only after the
// loop.
TEST_F(SeaTest, TheTutorialsLastPageBringsUpTheStartButton) {
  enter({.sea_new = -1});
  for (int page = 0; page < 4; ++page) hg->tap("page" + std::to_string(page));
  EXPECT_FALSE(hg->shown("text_window"));
  EXPECT_TRUE(hg->shown("start_button"));
  begin();
  EXPECT_FALSE(hg->shown("start_button"));
}

TEST_F(SeaTest, StaminaDrainsOneASecondOnlyWhileDiving) {
  enter({.hp = 50});
  hg->seconds(3);  // ready: frozen
  EXPECT_EQ(Zuraviz::hp, 50);
  begin();
  // The baseline is taken after `begin`, so stamina used while starting does not upset the sums.
  // Ten seconds of diving, five under a panel and one more cost 11, not 16.
  const float at_start = Zuraviz::hp;
  hg->seconds(10);
  EXPECT_NEAR(Zuraviz::hp, at_start - 10, 0.02);
  dive().show_mesh();
  hg->seconds(5);
  EXPECT_NEAR(Zuraviz::hp, at_start - 10, 0.02);
  dive().close_mesh();
  hg->seconds(1);
  EXPECT_NEAR(Zuraviz::hp, at_start - 11, 0.02);
}

TEST_F(SeaTest, TheStartEffectGrowsShrinksAndStartsTheDive) {
  enter();
  hg->tap("start_button");
  EXPECT_TRUE(hg->shown("block_start"));
  hg->seconds(1.1);
  // It grows to 1.7 in 1.2 s, then shrinks away in 0.2 s.
  const float grown = hg->object("start_button").transform().local_scale.x;
  EXPECT_GT(grown, 1.6f);
  EXPECT_LT(grown, 1.7f);
  // At 1.45 s the 1.4 s effect is over and its block is gone, yet the dive is still paused. It
  // must be running by 1.57 s, so the pause is lifted a moment after the effect.
  hg->seconds(0.35);
  EXPECT_FALSE(hg->shown("block_start"));
  EXPECT_TRUE(dive().paused());
  hg->seconds(0.12);
  EXPECT_FALSE(dive().paused());
  EXPECT_FALSE(hg->shown("start_button"));
}

// Stamina that lands exactly on 0 starts the time-over, whose first frame shows 10.
TEST_F(SeaTest, StaminaExactlyZeroStartsTheTimeOverAtTen) {
  enter_and_begin();
  // One frame's worth of stamina makes the next frame's drain land on 0 and not below it, which
  // tests the edge of the comparison.
  Zuraviz::hp = static_cast<float>(testing_support::HeadlessGame::kFrame);
  hg->frames(1);
  EXPECT_EQ(Zuraviz::hp, 0);
  EXPECT_TRUE(hg->shown("panel_timeover"));
  EXPECT_TRUE(dive().paused());
  EXPECT_EQ(text("countdown_text"), "10");
  hg->frames(60);
  EXPECT_EQ(text("countdown_text"), "9");
}

// The catch and money are set before stamina runs out so that the store can be checked for them.
// At 9.9 s the countdown still holds the sea, at 10.1 s the state is stored, and at 10.7 s the
// fade has ended in the farm.
TEST_F(SeaTest, WithoutAStaminaItemTheCountdownTakesTheCatchHome) {
  enter_and_begin();
  Zuraviz::sea_item_number[3] = 2;
  Zuraviz::money = 13000;
  Zuraviz::hp = 0.001f;
  hg->frames(1);
  EXPECT_TRUE(hg->shown("item_button_lock"));
  EXPECT_EQ(text("hp_num_text"), "0");
  hg->seconds(9.9);
  EXPECT_EQ(hg->scene(), "sea");
  hg->seconds(0.2);
  // The state is written at once, the fade lasts half a second.
  EXPECT_EQ(hg->store().get_int(game::keys::sea_item_number(3), -1), 2);
  EXPECT_EQ(hg->store().get_int(game::keys::money, -1), 13000);
  hg->seconds(0.6);
  EXPECT_EQ(hg->scene(), "farm");
}

// The item is used with "1" on the countdown. After the 10 stamina it gave are spent, the
// time-over opens again at 10, and 9.8 s later the sea is still there; a countdown that resumed at
// 1 would have gone home long before.
TEST_F(SeaTest, TheStaminaItemAtOneSecondLeftGivesTenMoreAndAFullCountdown) {
  enter_and_begin({.items = {0, 0, 0, 2}});
  Zuraviz::hp = 0.001f;
  hg->frames(1);
  EXPECT_FALSE(hg->shown("item_button_lock"));
  hg->seconds(9);
  EXPECT_EQ(text("countdown_text"), "1");
  hg->tap("hp_item_button");
  EXPECT_EQ(Zuraviz::item_inven[Slot::stamina_item], 1);
  EXPECT_FALSE(hg->shown("panel_timeover"));
  EXPECT_FALSE(dive().paused());
  EXPECT_NEAR(Zuraviz::hp, 10, 0.05);
  hg->seconds(10.05);
  EXPECT_TRUE(hg->shown("panel_timeover"));
  EXPECT_EQ(text("countdown_text"), "10");
  hg->seconds(9.8);
  EXPECT_EQ(hg->scene(), "sea");
}

// Every consumable refuses without an item, whatever a button or a script does.
TEST_F(SeaTest, ConsumablesRefuseAtACountOfZero) {
  enter_and_begin({.items = {0, 0, 0, 0}});
  Zuraviz::hp = 0.001f;
  hg->frames(1);
  // These calls go past the buttons, so each method has to check the count itself. A missing check
  // would show as -1 in the inventory or as an effect that started.
  dive().use_hp_item();
  dive().item_double();
  catcher().item_net();
  steering().item_boost();
  EXPECT_EQ(Zuraviz::item_inven, (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_TRUE(hg->shown("panel_timeover"));
  EXPECT_FALSE(game::sea::is_double);
  EXPECT_FALSE(hg->shown("net"));
  EXPECT_FALSE(hg->shown("boost_effect"));
}

// Dive time runs 3 s, then 6.9 s more after the panel, so the effect is still on at 9.9 s and off
// at 10.1 s. The 20 s under the panel do not count. The sunlight's animator flag must change
// together with the static.
TEST_F(SeaTest, TheDoubleItemsTenSecondsStandStillWhileAPanelIsOpen) {
  enter_and_begin({.items = {0, 0, 1, 0}});
  dive().item_double();
  EXPECT_TRUE(game::sea::is_double);
  EXPECT_TRUE(hg->component<engine::Animator>("sunlight").get_bool("isDouble"));
  hg->seconds(3);
  dive().show_mesh();
  hg->seconds(20);
  EXPECT_TRUE(game::sea::is_double);
  dive().close_mesh();
  hg->seconds(6.9);
  EXPECT_TRUE(game::sea::is_double);
  hg->seconds(0.2);
  EXPECT_FALSE(game::sea::is_double);
  EXPECT_FALSE(hg->component<engine::Animator>("sunlight").get_bool("isDouble"));
}

TEST_F(SeaTest, TheCatchBagShowsTheDivesCatch) {
  enter_and_begin();
  // Index 0 is the shell's slot and index 8 the turtle's. The crab has no catch, so its slot must
  // show no icon.
  dive().item_num[0] = 3;
  dive().item_num[8] = 1;
  hg->tap("bag_button");
  EXPECT_TRUE(hg->shown("panel_bag"));
  EXPECT_TRUE(dive().paused());
  EXPECT_EQ(text("panel_bag/slot_shell/count"), "3");
  EXPECT_TRUE(hg->shown("panel_bag/slot_shell/icon"));
  EXPECT_FALSE(hg->shown("panel_bag/slot_crab/icon"));
  EXPECT_TRUE(hg->shown("panel_bag/slot_turtle/icon"));
  hg->tap("panel_bag/close_button");
  EXPECT_FALSE(dive().paused());
  // Closing a bag that is not open leaves the pause alone.
  dive().return_to_farms();
  // Here the return panel holds the pause, not the bag. Closing the bag must not set the dive
  // running behind that panel.
  dive().close_mesh();
  EXPECT_TRUE(dive().paused());
}

// The return is cancelled once first, to show that cancelling resumes the dive and that the
// question can be asked again. Confirming locks the sea and clears the repay lock, both before the
// farm has loaded, and the stored values are read at that point.
TEST_F(SeaTest, AConfirmedReturnLocksTheSeaAndWritesTheState) {
  enter_and_begin();
  Zuraviz::sea_item_number[0] = 4;
  hg->tap("return_button");
  EXPECT_TRUE(hg->shown("panel_return"));
  hg->tap("panel_return/cancel_button");
  EXPECT_FALSE(dive().paused());
  hg->tap("return_button");
  hg->tap("panel_return/confirm_button");
  EXPECT_TRUE(dive().going_farm);
  EXPECT_TRUE(game::farm_manager::is_sea_locked);
  EXPECT_FALSE(game::farm_manager::is_repay_locked);
  EXPECT_EQ(hg->store().get_int(game::keys::is_repay_locked, -1), 0);
  EXPECT_EQ(hg->store().get_int(game::keys::sea_item_number(0), -1), 4);
  EXPECT_NEAR(hg->store().get_float(game::keys::hp, -1), Zuraviz::hp, 0.001);
  // The overlay fades from 0.75 to 0.85 in half a second, then the farm loads.
  hg->frames(1);
  EXPECT_GE(hg->component<engine::Image>("block_touch").color.a, 0.75f);
  hg->seconds(0.55);
  EXPECT_EQ(hg->scene(), "farm");
}

struct GaugeCase {
  float diver_x;
  float gauge_x;
};

class GaugeOffset : public SeaTest, public ::testing::WithParamInterface<GaugeCase> {};

// Near the sea's sides the gauge above the diver is pulled back on screen.
TEST_P(GaugeOffset, FollowsTheDiversWorldX) {
  enter_and_begin();
  put_diver({GetParam().diver_x, 300});
  hg->frames(1);
  const engine::Vec3 p = hg->object("gagebar").transform().local_position;
  EXPECT_NEAR(p.x, GetParam().gauge_x, 1e-4);
  EXPECT_FLOAT_EQ(p.y, 0.85f);
}

INSTANTIATE_TEST_SUITE_P(Dive, GaugeOffset,
                         ::testing::Values(GaugeCase{-515, 1}, GaugeCase{-415, 0}, GaugeCase{0, 0}, GaugeCase{475, 0},
                                           GaugeCase{575, -1}),
                         [](const auto& p) { return "case" + std::to_string(p.index); });

struct DepthCase {
  int level;
  const char* sprite;
};

class DepthGauge : public SeaTest, public ::testing::WithParamInterface<DepthCase> {};

// A damaged stored level still shows one of the three gauges.
TEST_P(DepthGauge, ShowsTheGaugeOfTheSuitLevel) {
  enter({.level = GetParam().level});
  EXPECT_EQ(hg->component<engine::Image>("depth").sprite.name, GetParam().sprite);
}

INSTANTIATE_TEST_SUITE_P(Dive, DepthGauge,
                         ::testing::Values(DepthCase{1, "sea/hud/depth_1"}, DepthCase{2, "sea/hud/depth_2"},
                                           DepthCase{3, "sea/hud/depth_3"}, DepthCase{0, "sea/hud/depth_1"},
                                           DepthCase{7, "sea/hud/depth_3"}),
                         [](const auto& p) { return "level" + std::to_string(p.param.level); });

// At y 100 the marker stands at 18.2 - 131.04 = -112.84. The sunlight goes by the camera's height,
// not the diver's, so the camera is read after the same frame; at its highest, 360, the alpha is
// 0.312.
TEST_F(SeaTest, TheDepthMarkerAndTheSunlightFollowTheDepth) {
  enter_and_begin();
  put_diver({0, 100});
  hg->frames(1);
  EXPECT_NEAR(hg->object("location").transform().local_position.y, 100 * 0.182 - 131.04, 1e-3);
  const float camera_y = engine::world_position(hg->object("Main Camera")).y;
  const float alpha = hg->component<engine::Image>("sunlight").color.a;
  EXPECT_NEAR(alpha, (camera_y - 360) * 0.000445 + 0.312, 1e-4);
}

}  // namespace
}  // namespace sea_tests

namespace sea_tests {
namespace {

// From the farm's sea button to the dive and back: the catch is on the farm, ready to plant.
TEST_F(SeaTest, TheCatchComesBackToTheFarm) {
  hg->load("farm");
  hg->frames(2);
  hg->component<game::farm_manager>("farm_manager").go_sea();
  hg->frames(1);
  ASSERT_EQ(hg->scene(), "sea");
  hg->frames(1);
  for (int page = 0; page < 4; ++page) hg->tap("page" + std::to_string(page));
  begin();
  engine::GameObject& shell = place(1, 0, 0, 0);
  touch(shell);
  press_catch();
  release_catch_at(0.4f);
  hg->seconds(1.2);
  hg->tap("return_button");
  hg->tap("panel_return/confirm_button");
  hg->seconds(0.6);
  ASSERT_EQ(hg->scene(), "farm");
  hg->frames(1);
  EXPECT_EQ(Zuraviz::sea_item_number[0], 1);
  EXPECT_TRUE(game::farm_manager::is_sea_locked);
  EXPECT_EQ(hg->store().get_int(game::keys::is_sea_new, -1), 0);
}

}  // namespace
}  // namespace sea_tests

namespace sea_tests {
namespace {

// Clearing the statics means the level can come only from the store. Stamina was not stored, so it
// takes its default. The first-dive flag is 0 to keep the tutorial away, and six creatures shown
// across both groups of level 2 confirm that the loaded level reached the spawning.
TEST_F(SeaTest, ADiveLaunchedWithoutTheFarmReadsThePlayersState) {
  Zuraviz::reset_statics();
  hg->store().set_int(game::keys::level, 2);
  hg->store().set_int(game::keys::is_sea_new, 0);
  hg->load("sea");
  hg->frames(1);
  EXPECT_EQ(Zuraviz::level, 2);
  EXPECT_EQ(Zuraviz::hp, game::defaults::hp);
  EXPECT_EQ(shown_in(2, 0) + shown_in(2, 1), 6);
}

}  // namespace
}  // namespace sea_tests

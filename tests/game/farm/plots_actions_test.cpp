// The plot operations of the farm controller: planting, harvest, clearing, buying, and the plot keys.
#include <gtest/gtest.h>

#include "plots_support.h"

namespace {

using plots_test::Farm;
using UIstate = game::UI_manager::UIstate;

constexpr int kOpen = 4;    // open from the start
constexpr int kLocked = 0;  // bought

/// A new game's farm, two frames in (every plot has loaded).
struct NewFarm : Farm {
  // The two frames matter: plots read their stored state on the first frame after a load, so tests
  // that touch a plot earlier would see it unset.
  NewFarm() {
    load("farm");
    frames(2);
  }
};

// Follows one planting from panel to plot. Only resources 5 and 7 are held, so the panel lists
// those two and preselects 5. Choosing 7 instead must move the mark and take the unit from 7
// alone.
TEST(PlotActions, PlantingPreselectsTheLowestHeldResourceAndTakesOneUnit) {
  NewFarm g;
  game::Zuraviz::sea_item_number = {0, 0, 0, 0, 0, 3, 0, 1, 0};
  auto& m = g.manager();
  m.show_farmable_item(kOpen);
  g.frames(10);
  EXPECT_EQ(game::UI_manager::currentState, UIstate::farmable_item);
  EXPECT_EQ(m.chosen_item, 5);
  EXPECT_TRUE(g.shown("entry_crab"));
  EXPECT_TRUE(g.shown("entry_abalone"));
  EXPECT_FALSE(g.shown("entry_shell"));
  EXPECT_TRUE(g.shown("entry_crab/chosen_mark"));
  EXPECT_EQ(m.item_count[5]->text, "3");

  m.choose_item(7);
  EXPECT_FALSE(g.shown("entry_crab/chosen_mark"));
  EXPECT_TRUE(g.shown("entry_abalone/chosen_mark"));
  m.start_farming();
  EXPECT_EQ(game::Zuraviz::sea_item_number[7], 0);
  EXPECT_EQ(game::Zuraviz::sea_item_number[5], 3);
  EXPECT_EQ(game::UI_manager::currentState, UIstate::None);
  auto& p = g.plot(kOpen);
  EXPECT_TRUE(p.isFarming);
  EXPECT_EQ(p.item->number, 7);
  EXPECT_EQ(p.remaining_time, g.record(7).farm_time);
  EXPECT_EQ(p.money->sprite.name, "abalone");

  // Nothing left of the chosen resource: nothing happens, not even a sound.
  const int clicks = g.plays("button_click");
  // The only unit of 7 went into the first plot, so this second planting has to be refused without
  // changing the plot.
  m.show_farmable_item(kOpen + 1);
  m.choose_item(7);
  m.start_farming();
  EXPECT_FALSE(g.plot(kOpen + 1).isFarming);
  EXPECT_EQ(g.plays("button_click"), clicks);
}

TEST(PlotActions, PlantingWithNothingHeldShowsTheSelfClosingNotice) {
  NewFarm g;
  // A marker value: the refused request is for plot 4, so a chosen_farm still at 6 shows that the
  // refusal came before the plot was chosen.
  g.manager().chosen_farm = 6;
  g.manager().show_farmable_item(kOpen);
  EXPECT_EQ(g.plays("request_denied"), 1);
  EXPECT_EQ(game::UI_manager::currentState, UIstate::no_item);
  EXPECT_EQ(g.manager().chosen_farm, 6);
  g.frames(10);
  EXPECT_TRUE(g.shown("panel_no_item"));
  // The panel hides by itself, with no call from the test; the wait covers its time on screen.
  g.seconds(2.2);
  EXPECT_FALSE(g.shown("panel_no_item"));
}

// A harvest pays one unit of produce plus the record's farm_price, then resets the plot to empty
// with its opportunities back at 5. The price is read from the record, so the test holds if prices
// are retuned.
TEST(PlotActions, HarvestGivesProduceAndTheFarmPriceAndEmptiesThePlot) {
  NewFarm g;
  game::Zuraviz::money = 1000;
  // plant() also sets the growth time, here 3 seconds, which is why the wait below is just long
  // enough for the harvest.
  g.plant(kOpen, 3, 3);
  auto& m = g.manager();
  g.seconds(3);
  auto& p = g.plot(kOpen);
  ASSERT_TRUE(p.is_money_on);
  m.farming_money(kOpen);
  EXPECT_EQ(game::Zuraviz::farm_item_number[3], 1);
  EXPECT_EQ(game::Zuraviz::money, 1000 + g.record(3).farm_price);
  EXPECT_FALSE(p.is_money_on);
  EXPECT_EQ(p.item, nullptr);
  EXPECT_TRUE(Farm::visible(p.plus));
  EXPECT_FALSE(Farm::visible(p.money));
  EXPECT_FALSE(Farm::visible(p.item3));
  EXPECT_EQ(p.farm_opportunity, 5);
  // A second tap pays nothing.
  m.farming_money(kOpen);
  EXPECT_EQ(game::Zuraviz::farm_item_number[3], 1);
  EXPECT_EQ(game::Zuraviz::money, 1000 + g.record(3).farm_price);
}

// Clearing gives nothing back: the planted unit stays spent and no harvest follows. In the store
// only the farming flag and the opportunities are rewritten, while the resource number keeps its
// last saved value, so readers must check isFarming before they trust sea_item.
TEST(PlotActions, ClearingLosesTheCropAndStopsItsGrowth) {
  NewFarm g;
  g.plant(kOpen, 6, 30);
  auto& m = g.manager();
  m.data_save();  // the crop is on record
  // Growth counts whole seconds, so 12.5 seconds take 12 off the 30 and the panel shows 18.
  g.seconds(12.5);
  m.farming_info(kOpen);
  g.frames(10);
  EXPECT_TRUE(g.shown("panel_farm_info"));
  EXPECT_EQ(m.name_info->text, "octopus Nursery");
  EXPECT_EQ(m.time_info->text, "Time left until the form : 18s");
  m.Ask_trash();
  g.frames(10);
  EXPECT_EQ(game::UI_manager::currentState, UIstate::trash);
  m.trash_farm();
  auto& p = g.plot(kOpen);
  EXPECT_FALSE(p.isFarming);
  EXPECT_EQ(p.item, nullptr);
  EXPECT_TRUE(Farm::visible(p.plus));
  EXPECT_FALSE(Farm::visible(p.item1));
  EXPECT_EQ(game::Zuraviz::sea_item_number[6], 0);
  const int left = p.remaining_time;
  // Longer than the 18 seconds that were left, so a countdown still running would reach the
  // harvest and be noticed.
  g.seconds(40);
  EXPECT_EQ(p.remaining_time, left);  // growth stopped, time kept
  EXPECT_FALSE(p.is_money_on);
  EXPECT_EQ(g.stored(kOpen, game::plot_keys::isFarming), 0);
  EXPECT_EQ(g.stored(kOpen, game::plot_keys::sea_item), 6);  // the last written crop stays
  EXPECT_EQ(g.stored(kOpen, game::plot_keys::opportunity), 5);
}

TEST(PlotActions, CountdownShowsMinutesAndSeconds) {
  Farm g;
  // 125 seconds split into 2 minutes and 5 seconds. The plot is stored before the load because
  // plots take their state from the store when the scene starts.
  g.store_growing(kOpen, 8, 125, g.now_text());
  g.load("farm");
  g.frames(1);
  g.manager().farming_info(kOpen);
  EXPECT_EQ(g.manager().time_info->text, "Time left until the form : 2m 5초");
  g.seconds(1);
  EXPECT_EQ(g.manager().time_info->text, "Time left until the form : 2m 4초");
  // An empty plot opens nothing.
  game::UI_manager::currentState = UIstate::None;
  g.manager().farming_info(kOpen + 1);
  EXPECT_EQ(game::UI_manager::currentState, UIstate::None);
}

// The cost is 50,000 and having exactly that is enough. Money and the activated flag change at
// once, while the cover and the plus follow only after the fade, so the game state must not be
// read from the visuals.
TEST(PlotActions, BuyingWithExactlyTheCostOpensThePlotAndLeavesZero) {
  NewFarm g;
  auto& m = g.manager();
  EXPECT_EQ(m.Activated_farm_number(), 4);
  auto& p = g.plot(kLocked);
  EXPECT_TRUE(Farm::visible(p.locked_bg));
  EXPECT_FALSE(Farm::visible(p.plus));
  game::Zuraviz::money = 50000;
  m.Ask_expand_farm(kLocked);
  g.frames(10);
  EXPECT_TRUE(g.shown("panel_expand"));
  m.Activate_farm();
  EXPECT_EQ(game::Zuraviz::money, 0);
  EXPECT_TRUE(p.is_farm_Activated);
  EXPECT_EQ(m.Activated_farm_number(), 5);
  // The padlock fades for a second, then the cover goes and the plus appears.
  g.seconds(0.5);
  EXPECT_LT(p.lock_img->color.a, 0.7f);
  EXPECT_TRUE(Farm::visible(p.locked_bg));
  g.seconds(1.3);
  EXPECT_FALSE(Farm::visible(p.locked_bg));
  EXPECT_TRUE(Farm::visible(p.plus));

  // The lock cannot be bought twice, even while it still fades.
  game::Zuraviz::money = 50000;
  m.Ask_expand_farm(kLocked);
  m.Activate_farm();
  EXPECT_EQ(game::Zuraviz::money, 50000);
}

// One coin short of the cost, the purchase is refused and nothing changes. The notice hides its
// panel after about two seconds but leaves currentState at no_money.
TEST(PlotActions, NoMoneyNoticeHidesItselfAndASecondRefusalOpensNothing) {
  NewFarm g;
  auto& m = g.manager();
  game::Zuraviz::money = 49999;
  m.Ask_expand_farm(kLocked);
  g.frames(10);
  m.Activate_farm();
  EXPECT_EQ(game::Zuraviz::money, 49999);
  EXPECT_FALSE(g.plot(kLocked).is_farm_Activated);
  EXPECT_EQ(g.plays("request_denied"), 1);
  g.frames(10);
  EXPECT_TRUE(g.shown("panel_no_money"));
  g.seconds(2.2);
  EXPECT_FALSE(g.shown("panel_no_money"));
  EXPECT_EQ(game::UI_manager::currentState, UIstate::no_money);

  // With the state still at no_money, another refusal plays its sound again but the panel stays
  // hidden.
  m.Activate_farm();
  EXPECT_EQ(g.plays("request_denied"), 2);
  g.frames(20);
  EXPECT_FALSE(g.shown("panel_no_money"));
  EXPECT_EQ(game::UI_manager::currentState, UIstate::no_money);
}

TEST(PlotActions, SavedKeysOpenPlotsTwoToFiveAndPlotZeroOnlyOnceBought) {
  NewFarm g;
  g.load("farm");  // leaving runs the saves
  g.frames(2);
  for (int n = 0; n < 8; ++n) {
    // stored() returns -99 for a missing key, so the zeros expected here prove that closed plots
    // are written too, not just skipped.
    EXPECT_EQ(g.stored(n, game::plot_keys::is_farm_activated), n >= 2 && n <= 5 ? 1 : 0) << n;
  }
  game::Zuraviz::money = 50000;
  g.manager().Ask_expand_farm(kLocked);
  g.manager().Activate_farm();
  // Saved by hand, so the stored flag can be checked before the reload below.
  g.manager().data_save();
  EXPECT_EQ(g.stored(kLocked, game::plot_keys::is_farm_activated), 1);
  g.load("farm");
  g.frames(2);
  EXPECT_TRUE(g.plot(kLocked).is_farm_Activated);
  EXPECT_TRUE(Farm::visible(g.plot(kLocked).plus));
  EXPECT_EQ(g.manager().Activated_farm_number(), 5);
}

// Time away counts as growth. About 80 of the 90 seconds are left on leaving, the clock moves on
// by 20, and about 60 must remain; the tolerance of 1 absorbs partial seconds.
TEST(PlotActions, GrowingCropSurvivesLeavingAndComingBack) {
  NewFarm g;
  g.record(1).farm_time = 90;
  game::Zuraviz::sea_item_number[1] = 1;
  g.manager().show_farmable_item(kOpen);
  g.manager().start_farming();
  g.seconds(10);
  const int left = g.plot(kOpen).remaining_time;
  g.leave();
  g.engine().clock().shift(20);
  g.load("farm");
  // The records belong to the scene, so the reload built new ones and the growth time has to be
  // set again. This comes before the first frame, when the plot loads and a stored time above the
  // record's farm_time is cut down to it.
  g.record(1).farm_time = 90;
  g.frames(1);
  auto& p = g.plot(kOpen);
  EXPECT_TRUE(p.isFarming);
  EXPECT_EQ(p.item->number, 1);
  EXPECT_NEAR(p.remaining_time, left - 20, 1);
}

/// The text of child `i` of a planting entry, or "(none)".
std::string line(const engine::GameObject& entry, std::size_t i) {
  const engine::GameObject* c = entry.child(i);
  const auto* t = c ? c->get_component<engine::Text>() : nullptr;
  return t ? t->text : "(none)";
}

// Resource numbers double as indexes into the records, the held counts and the planting list, so
// the order of the names is fixed. Adding or moving a resource means changing all of them
// together.
TEST(PlotRecords, NineRecordsInResourceOrderAndThePlantingListMatches) {
  NewFarm g;
  const char* names[] = {"shell", "seaweed", "starfish", "shrimp", "jellyfish", "crab", "octopus", "abalone", "turtle"};
  auto& m = g.manager();
  // Fatal on purpose: the loop below indexes the list up to 8.
  ASSERT_EQ(m.farmable_items.size(), 9u);
  for (int k = 0; k < 9; ++k) {
    const auto& r = g.record(k);
    SCOPED_TRACE(names[k]);
    EXPECT_EQ(r.game_object().name(), names[k]);
    EXPECT_EQ(r.item_name, names[k]);
    EXPECT_EQ(r.number, k);
    // Only shrimp, jellyfish, octopus and turtle are marked as moving.
    EXPECT_EQ(r.moving, k == 3 || k == 4 || k == 6 || k == 8);
    EXPECT_GE(r.difficulty, 1);
    EXPECT_LE(r.difficulty, 4);
    EXPECT_GT(r.farm_time, 0);
    EXPECT_GT(r.farm_price, 0);
    // The planting entry is a copy of the same record, and its lines show the farm's numbers.
    const auto* entry = m.farmable_items[static_cast<std::size_t>(k)];
    const auto* copy = entry->get_component<game::sea_item>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->number, k);
    EXPECT_EQ(copy->item_name, r.item_name);
    EXPECT_EQ(copy->farm_time, r.farm_time);
    EXPECT_EQ(copy->farm_price, r.farm_price);
    // The entry's children are found by position: 2 is the name, 3 the price and 4 the growth
    // time. Reordering them in the scene breaks these lines.
    EXPECT_EQ(line(*entry, 2), r.item_name);
    EXPECT_EQ(line(*entry, 3), std::to_string(r.farm_price));
    EXPECT_EQ(line(*entry, 4), std::to_string(r.farm_time));
  }
}

}  // namespace

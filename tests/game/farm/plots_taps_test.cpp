// The plot prefab and the plot panels reach the controller through real taps.
#include <gtest/gtest.h>

#include "plots_support.h"

namespace {

using plots_test::Farm;
using UIstate = game::UI_manager::UIstate;

// Walks one plot through its whole cycle by taps alone, so it also covers the wiring of the
// buttons. The same spot leads to different actions as the plot goes from empty to growing to
// ready.
TEST(PlotTaps, PlantInspectHarvestAndOpenTheLockByTapping) {
  Farm g;
  g.load("farm");
  g.frames(2);
  g.record(5).farm_time = 4;
  // Two resources are held so that the preselected one, 0, differs from the one tapped, 5.
  game::Zuraviz::sea_item_number = {2, 0, 0, 0, 0, 1, 0, 0, 0};

  g.tap("farm2/plus");
  // Gives the panel time to open before something on it is tapped.
  g.frames(12);
  ASSERT_EQ(game::UI_manager::currentState, UIstate::farmable_item);
  EXPECT_EQ(g.manager().chosen_farm, 2);
  EXPECT_EQ(g.manager().chosen_item, 0);
  g.tap("entry_crab");
  EXPECT_EQ(g.manager().chosen_item, 5);
  g.tap("panel_farmable_item/plant");
  auto& p = g.plot(2);
  ASSERT_TRUE(p.isFarming);
  EXPECT_EQ(p.item->number, 5);
  EXPECT_EQ(game::Zuraviz::sea_item_number[5], 0);

  g.tap("farm2");
  g.frames(12);
  EXPECT_EQ(game::UI_manager::currentState, UIstate::farm_info);
  EXPECT_TRUE(g.shown("panel_farm_info"));
  g.tap("panel_farm_info/ok");
  EXPECT_EQ(game::UI_manager::currentState, UIstate::None);

  g.seconds(4);
  ASSERT_TRUE(Farm::visible(p.money));
  g.frames(2);
  // Read just before the tap, so the check measures only what this harvest paid.
  const int money = game::Zuraviz::money;
  g.tap("farm2/money_bubble");
  EXPECT_EQ(game::Zuraviz::money, money + g.record(5).farm_price);
  EXPECT_EQ(game::Zuraviz::farm_item_number[5], 1);
  EXPECT_TRUE(Farm::visible(p.plus));

  g.tap("farm0/locked_bg");
  g.frames(12);
  EXPECT_EQ(game::UI_manager::currentState, UIstate::expand);
  EXPECT_EQ(g.manager().chosen_farm, 0);
  // Cancelling must close the offer and leave the plot locked.
  g.tap("panel_expand/cancel");
  EXPECT_EQ(game::UI_manager::currentState, UIstate::None);
  EXPECT_FALSE(g.plot(0).is_farm_Activated);
}

}  // namespace

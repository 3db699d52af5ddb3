// What the farm shows as money moves and days turn: the harvest's money and
// coins, the planting splash, the remittance banner. They run beside the
// game's timings and never catch a tap.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.h"
#include "engine/render/scene_drawer.h"
#include "engine/ui/graphic.h"
#include "game/farm/farm_feedback.h"
#include "plots_support.h"

namespace {

using plots_test::Farm;

/// A game in progress with the tutorial behind it, so nothing of it covers the farm.
struct FeedbackFarm : Farm {
  FeedbackFarm() {
    store().set_int(game::keys::is_new, 0);
    store().set_int(game::keys::is_quest, 6);
    load("farm");
    frames(2);
  }
  /// Shown copies the feedback made of its template `name`.
  int copies(const std::string& name) {
    int n = 0;
    for (const auto& c : object("feedback").children()) n += c->name() == name && c->active_self() ? 1 : 0;
    return n;
  }
  /// The shown harvest label's amount, or "" when there is none.
  std::string harvest_amount() {
    for (const auto& c : object("feedback").children()) {
      if (c->name() != "harvest_label" || !c->active_self()) continue;
      if (auto* t = c->get_component_in_children<engine::Text>()) return t->text;
    }
    return "";
  }
  void ripen(int n, int k) {
    plot(n).item = &record(k);
    plot(n).is_money_on = true;
    plot(n).show_money(true);
  }
};

TEST(FarmFeedback, AHarvestRaisesItsMoneyAndSendsCoinsToThePurse) {
  FeedbackFarm g;
  game::Zuraviz::money = 1000;
  g.ripen(4, 8);
  const int price = g.record(8).farm_price;
  g.manager().farming_money(4);
  // The game's own rule is untouched: the money is in hand at once.
  EXPECT_EQ(game::Zuraviz::money, 1000 + price);
  g.frames(1);
  EXPECT_EQ(g.harvest_amount(), "+154,000");
  EXPECT_EQ(g.copies("flying_coin"), 3);
  EXPECT_EQ(g.plays("farm_money"), 0);
  g.seconds(0.9);
  EXPECT_EQ(g.plays("farm_money"), 3);  // a clink as each coin lands
  EXPECT_EQ(g.copies("flying_coin"), 0);
  g.seconds(0.4);
  EXPECT_EQ(g.harvest_amount(), "");
  EXPECT_EQ(g.copies("harvest_label"), 0);
}

TEST(FarmFeedback, APlantingSplashesAndIsGone) {
  FeedbackFarm g;
  g.plant(3, 0, 60);
  g.frames(1);
  EXPECT_EQ(g.copies("splash"), 1);
  g.seconds(0.7);
  EXPECT_EQ(g.copies("splash"), 0);
  EXPECT_TRUE(g.plot(3).isFarming);
}

TEST(FarmFeedback, ARemittanceShowsWhatWasSentAndTheNewDay) {
  FeedbackFarm g;
  game::Zuraviz::money = 500000;
  game::Zuraviz::day = 3;
  g.manager().repay();
  g.manager().number_pad("250000");
  g.manager().send_money();
  g.frames(1);
  EXPECT_TRUE(g.shown("remittance"));
  EXPECT_EQ(g.component<engine::Text>("remittance_sent").text, "Sent 250,000 won");
  EXPECT_EQ(g.component<engine::Text>("remittance_day").text, "D-26");
  EXPECT_FALSE(g.shown("remittance_interest"));
  g.seconds(2.6);
  EXPECT_FALSE(g.shown("remittance"));
}

TEST(FarmFeedback, ARemittanceWithInterestShowsTheInterestAdded) {
  FeedbackFarm g;
  game::Zuraviz::money = 0;
  g.manager().repay();
  g.manager().send_money();
  g.manager().repay_interest();
  g.frames(1);
  EXPECT_EQ(g.component<engine::Text>("remittance_sent").text, "Sent 0 won");
  EXPECT_EQ(g.component<engine::Text>("remittance_interest").text, "Interest +300,000 won");
  EXPECT_TRUE(g.shown("remittance_interest"));
  EXPECT_EQ(game::Zuraviz::debt, 10300000);
}

// A tap during any of it reaches the farm under it: here the plus of the
// plot just harvested, under its rising money, and of a plot the banner lies
// over. (The banner is shown on its own: a real remittance hands out the
// day's quest, whose box rightly takes the next tap.)
TEST(FarmFeedback, NothingItShowsCatchesATap) {
  FeedbackFarm g;
  g.ripen(4, 1);
  g.manager().farming_money(4);
  g.component<game::farm_feedback>("feedback").remitted(100000, 0);
  g.frames(3);
  std::vector<engine::Graphic*> graphics;
  g.object("feedback").get_components_in_children(graphics);
  for (const auto* gr : graphics) {
    if (gr->game_object().active_in_hierarchy()) {
      EXPECT_FALSE(gr->raycast_target) << gr->game_object().path();
    }
  }
  ASSERT_TRUE(g.shown("remittance"));
  ASSERT_EQ(g.copies("harvest_label"), 1);
  for (const char* plus : {"farm2/plus", "farm4/plus"}) {
    g.component<game::UI_manager>("UI_manager").AllUIoff();  // the last notice and its backdrop go
    g.tap(plus);
    EXPECT_EQ(game::UI_manager::currentState, game::UI_manager::UIstate::no_item) << plus;
  }
}

}  // namespace

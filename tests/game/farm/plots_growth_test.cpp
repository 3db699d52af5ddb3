// Plot growth: by the second while the farm is loaded, by the wall clock while it is not.
#include <gtest/gtest.h>

#include "plots_support.h"

namespace {

using plots_test::Farm;

constexpr int kPlot = 3;  // open from the start

TEST(PlotGrowth, StagesAppearAtTwoThirdsAndOneThirdThenTheHarvest) {
  Farm g;
  g.load("farm");
  g.frames(2);
  g.plant(kPlot, 0, 10);
  auto& p = g.plot(kPlot);
  EXPECT_TRUE(Farm::visible(p.item1));
  EXPECT_FALSE(Farm::visible(p.plus));

  // {seconds after planting, stage 2 shown, stage 3 shown, harvest marker shown}
  struct Step {
    double at;
    bool item2, item3, money;
  };
  const Step steps[] = {{4.9, false, false, false}, {5.0, true, false, false}, {7.9, true, false, false},
                        {8.0, true, true, false},   {9.9, true, true, false},  {10.0, true, true, true}};
  double t = 0;
  for (const auto& s : steps) {
    g.seconds(s.at - t);
    t = s.at;
    EXPECT_EQ(Farm::visible(p.item2), s.item2) << "at " << s.at << " s";
    EXPECT_EQ(Farm::visible(p.item3), s.item3) << "at " << s.at << " s";
    EXPECT_EQ(Farm::visible(p.money), s.money) << "at " << s.at << " s";
  }
  EXPECT_FALSE(p.isFarming);
  EXPECT_TRUE(p.is_money_on);
  // Growth's end is saved at once.
  EXPECT_EQ(g.stored(kPlot, game::plot_keys::is_money_on), 1);
  EXPECT_EQ(g.stored(kPlot, game::plot_keys::isFarming), 0);
}

TEST(PlotGrowth, StageFramesAlternateWithTheirWaits) {
  Farm g;
  g.load("farm");
  g.frames(2);
  g.plant(kPlot, 5, 60);
  auto& p = g.plot(kPlot);
  // 1 for 0.5 s, 2 for 0.5 s, 1 for 0.5 s, 2 for 4 s, then again.
  const std::pair<double, const char*> frames[] = {{0.25, "items_anim/crab1"}, {0.75, "items_anim/crab2"},
                                                   {1.25, "items_anim/crab1"}, {1.75, "items_anim/crab2"},
                                                   {5.4, "items_anim/crab2"},  {5.75, "items_anim/crab1"}};
  double t = 0;
  for (const auto& [at, sprite] : frames) {
    g.seconds(at - t);
    t = at;
    EXPECT_EQ(p.item1->sprite.name, sprite) << "at " << at << " s";
  }
}

/// One stored plot, one absence, one outcome.
struct AwayCase {
  const char* what;
  int stored_left;
  double away;  ///< seconds the clock moves between the save and the load
  const char* lasttime;  ///< null: the time of the save
  int left;     ///< remaining time after the load
  bool ready;   ///< Ready after absence
};

class PlotAway : public ::testing::TestWithParam<AwayCase> {};

TEST_P(PlotAway, LoadSubtractsTheWholeSecondsAway) {
  const AwayCase& c = GetParam();
  Farm g;
  g.store_growing(kPlot, 2, c.stored_left, c.lasttime ? c.lasttime : g.now_text());
  g.engine().clock().shift(c.away);
  g.load("farm");
  g.record(2).farm_time = 150;  // stage 2 below 100 s left, stage 3 below 50 s
  g.frames(1);
  auto& p = g.plot(kPlot);
  EXPECT_EQ(p.remaining_time, c.left);
  EXPECT_EQ(p.is_money_on, c.ready);
  EXPECT_TRUE(p.isFarming);
  EXPECT_EQ(Farm::visible(p.money), c.ready);
  EXPECT_EQ(Farm::visible(p.item3), c.ready);
  EXPECT_TRUE(Farm::visible(p.item1));
  EXPECT_EQ(p.farm_opportunity, c.ready ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlotAway,
    ::testing::Values(AwayCase{"away_30_7s", 100, 30.7, nullptr, 70, false},
                      AwayCase{"away_longer", 100, 101, nullptr, 0, true},
                      AwayCase{"away_longer_by_half_a_second", 100, 100.5, nullptr, 0, true},
                      AwayCase{"clock_before_lasttime", 100, 0, "2026-01-05 09:05:00", 100, false},
                      AwayCase{"lasttime_unreadable", 100, 500, "yesterday-ish", 100, false},
                      AwayCase{"negative_time_left", -40, 0, nullptr, 0, true},
                      AwayCase{"absurd_time_left", 2000000000, 30, nullptr, 120, false}),
    [](const ::testing::TestParamInfo<AwayCase>& c) { return std::string(c.param.what); });

TEST(PlotGrowth, ExactlyGrownAtLoadTurnsReadyOnTheFirstStep) {
  Farm g;
  g.store_growing(kPlot, 2, 100, g.now_text());
  g.engine().clock().shift(100);
  g.load("farm");
  // The plots load on the first frame; one of no time keeps the absence at exactly 100 s.
  g.engine().step(0);
  auto& p = g.plot(kPlot);
  EXPECT_EQ(p.remaining_time, 0);
  EXPECT_TRUE(Farm::visible(p.money));
  EXPECT_TRUE(p.is_money_on);
  EXPECT_FALSE(p.isFarming);
}

TEST(PlotGrowth, ReadyAfterAbsenceCostsOneOpportunityPerLoadAndShowsZeroLeft) {
  Farm g;
  g.store_growing(kPlot, 2, 10, g.now_text());
  g.engine().clock().shift(3600);
  g.load("farm");
  g.frames(1);
  EXPECT_EQ(g.plot(kPlot).farm_opportunity, 0);
  g.leave();  // the saves on leaving keep the plot as it was
  g.engine().clock().shift(5);
  g.load("farm");
  g.frames(1);
  EXPECT_EQ(g.plot(kPlot).farm_opportunity, -1);
  EXPECT_TRUE(g.plot(kPlot).isFarming);

  g.manager().farming_info(kPlot);
  EXPECT_EQ(game::UI_manager::currentState, game::UI_manager::UIstate::farm_info);
  EXPECT_EQ(g.manager().time_info->text, "Time left until the form : 0s");
}

TEST(PlotGrowth, StoredResourceOutsideTheNineKeepsTheCropAsTheFirstResource) {
  for (int bad : {9, -1, 1000}) {
    Farm g;
    g.store_growing(kPlot, bad, 30, g.now_text());
    g.load("farm");
    g.frames(1);
    auto& p = g.plot(kPlot);
    ASSERT_NE(p.item, nullptr) << bad;
    EXPECT_EQ(p.item->number, 0) << bad;
    EXPECT_TRUE(p.isFarming) << bad;
    EXPECT_EQ(p.remaining_time, 30) << bad;
    EXPECT_EQ(p.item1->sprite.name.rfind("items_anim/shell", 0), 0u) << bad;
  }
}

TEST(PlotGrowth, TurtleStagesAreWidened) {
  Farm g;
  g.store_growing(kPlot, 8, 100, g.now_text());
  g.load("farm");
  g.frames(1);
  auto& p = g.plot(kPlot);
  const engine::Vec3 s1 = p.item1->game_object().transform().local_scale;
  const engine::Vec3 s3 = p.item3->game_object().transform().local_scale;
  EXPECT_FLOAT_EQ(s1.x, 1.2f);
  EXPECT_FLOAT_EQ(s1.y, 0.8f);
  EXPECT_FLOAT_EQ(s3.x, 1.2f);
  EXPECT_FLOAT_EQ(s3.y, 1.0f);
  EXPECT_EQ(p.money->sprite.name, "turtle");
}

}  // namespace

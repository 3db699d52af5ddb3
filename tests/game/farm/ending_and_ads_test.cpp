/*
 * Drives the real farm scene on the virtual clock to check what follows a remittance: which ending
 * loads, how long its curtain takes, and when the ad host is asked for an ad. Tests fill the store
 * before start_farm(), because loading the scene is what copies it into Zuraviz, and then go
 * through the keypad and send_money(). The host's recorded calls are cleared between steps, so
 * each check sees one step alone. The config test at the end needs no scene and hands files
 * straight to read_config().
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "farm_fixture.h"

namespace farm_tests {
namespace {

using game::Zuraviz;

struct EndingCase {
  const char* what;
  int money, debt, day;
  const char* typed;
  const char* scene;
  double seconds;  ///< curtain time before the ending loads
};

class EndingTable : public FarmTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(EndingTable, CurtainClosesThenTheEndingLoads) {
  const EndingCase& c = GetParam();
  hg->store().set_int("Zuraviz_money", c.money);
  hg->store().set_int("Zuraviz_debt", c.debt);
  hg->store().set_int("Zuraviz_day", c.day);
  start_farm();
  type(c.typed);
  fm().send_money();
  // The empty check comes first because std::stoi throws on an empty string. The choice rests on
  // the amount alone, so the 50,000 row makes this call too although it clears the debt, and it
  // must still reach the happy ending.
  if (std::string(c.typed).empty() || std::stoi(c.typed) < 100000) fm().repay_interest();
  engine::Image& curtain = image("panel_ending");
  EXPECT_FALSE(hg->shown("UI"));
  float highest = 0;
  int frames = 0;
  // The curtain belongs to the farm scene, so it is read before each frame and not after the scene
  // has changed. The 600-frame cap makes an ending that fails to load a failed check instead of an
  // endless loop.
  while (hg->scene() == "farm" && frames < 600) {
    EXPECT_FLOAT_EQ(curtain.color.r, 1);
    highest = std::max(highest, curtain.color.a);
    hg->frames(1);
    ++frames;
  }
  EXPECT_EQ(hg->scene(), c.scene);
  // Ten steps of the curtain: 0 to 0.9, then the load.
  EXPECT_NEAR(highest, 0.9f, 1e-4);
  const double took = frames * testing_support::HeadlessGame::kFrame;
  EXPECT_GE(took, c.seconds);
  EXPECT_LE(took, c.seconds + 12 * testing_support::HeadlessGame::kFrame);
}

// A remittance on day 29 makes it day 30, the last one. With the debt at 0 the happy ending wins
// even then; the last row types nothing and gets there by accepting the interest.
INSTANTIATE_TEST_SUITE_P(Farm, EndingTable,
                         ::testing::Values(EndingCase{"debt_cleared", 50000, 50000, 3, "50000", "ending_happy", 2.0},
                                           EndingCase{"debt_cleared_on_the_last_day", 300000, 300000, 29, "300000",
                                                      "ending_happy", 2.0},
                                           EndingCase{"day_thirty_with_debt", 100000, 5000000, 29, "100000",
                                                      "ending_bad", 1.0},
                                           EndingCase{"day_thirty_through_interest", 0, 5000000, 29, "", "ending_bad",
                                                      1.0}),
                         [](const ::testing::TestParamInfo<EndingCase>& p) { return std::string(p.param.what); });

// Day 28 becomes 29, one short of the end. Three seconds outlast the longer, two-second curtain,
// so a late ending would show.
TEST_F(FarmTest, NoEndingBeforeTheLastDay) {
  hg->store().set_int("Zuraviz_money", 100000);
  hg->store().set_int("Zuraviz_day", 28);
  start_farm();
  type("100000");
  fm().send_money();
  hg->seconds(3);
  EXPECT_EQ(hg->scene(), "farm");
  EXPECT_EQ(Zuraviz::day, 29);
  EXPECT_TRUE(hg->shown("UI"));
}

TEST_F(FarmTest, AdsFollowTheCallCounter) {
  start_farm();
  auto& bridge = hg->component<game::GoogleAdsManager>("google_ads");
  ASSERT_EQ(ads.calls.size(), 1u);
  EXPECT_EQ(ads.calls[0], "Init");
  ASSERT_EQ(ads.init_args.size(), 5u);
  EXPECT_EQ(ads.init_args[0], "activity");
  EXPECT_EQ(ads.init_args[1].size(), 14u);
  EXPECT_EQ(ads.init_args[2].size(), 33u);
  EXPECT_EQ(ads.init_args[3].size(), 14u);
  EXPECT_EQ(ads.init_args[4].size(), 14u);
  // Even calls show an interstitial, 6 and 12 included; odd multiples of three (3, 9, 15) show a
  // video; the rest show nothing. The order holds only from a counter at zero, which SetUp
  // restores.
  const char* expected[] = {"",  "ShowInterstitial", "ShowVideo", "ShowInterstitial", "", "ShowInterstitial", "",
                            "ShowInterstitial", "ShowVideo", "ShowInterstitial", "", "ShowInterstitial", "",
                            "ShowInterstitial", "ShowVideo"};
  for (int n = 1; n <= 15; ++n) {
    ads.calls.clear();
    bridge.AdsShow();
    const std::string shown = ads.calls.empty() ? "" : ads.calls.back();
    EXPECT_EQ(shown, expected[n - 1]) << "call " << n;
    EXPECT_LE(ads.calls.size(), 1u);
  }
}

TEST_F(FarmTest, RemittancesAskForAnAdOnlyOnEvenDays) {
  hg->store().set_int("Zuraviz_money", 1000000);
  start_farm();
  std::vector<int> shown_after_day;
  for (int d = 1; d <= 6; ++d) {
    ads.calls.clear();
    type("100000");
    fm().send_money();
    hg->frames(2);
    if (!ads.calls.empty()) shown_after_day.push_back(Zuraviz::day);
    EXPECT_EQ(Zuraviz::day, d);
  }
  EXPECT_EQ(game::GoogleAdsManager::num, 3);
  // Requests after days 2, 4 and 6: nothing, an interstitial, a video.
  EXPECT_EQ(shown_after_day, (std::vector<int>{4, 6}));
}

TEST_F(FarmTest, TheBridgeIsKeptAndInitialisedOnce) {
  start_farm();
  hg->load("farm");
  hg->frames(2);
  EXPECT_EQ(std::count(ads.calls.begin(), ads.calls.end(), "Init"), 1);
  EXPECT_NE(hg->engine().persistent().find("google_ads"), nullptr);
}

TEST(AdsConfig, RejectsWrongShapes) {
  const auto path = std::filesystem::temp_directory_path() / "farm_ads_config_test.json";
  // The unnamed stream closes at the end of its statement, so the text is on file before
  // read_config() opens it, and each call replaces the previous content.
  auto write = [&](const std::string& s) {
    std::ofstream(path) << s;
    return game::GoogleAdsManager::read_config(path);
  };
  const std::string id(14, 'a'), key(33, '7');
  EXPECT_TRUE(write(R"({"appId":")" + id + R"(","appKey":")" + key + R"(","rewardId":")" + id +
                    R"(","InterstitiaId":")" + id + R"("})"));
  // The 14-letter id in place of the 33-digit key is enough to refuse the whole file.
  EXPECT_FALSE(write(R"({"appId":")" + id + R"(","appKey":")" + id + R"(","rewardId":")" + id +
                     R"(","InterstitiaId":")" + id + R"("})"));
  EXPECT_FALSE(write(R"({"appId":"AAAAAAAAAAAAAA","appKey":")" + key + R"(","rewardId":")" + id +
                     R"(","InterstitiaId":")" + id + R"("})"));
  EXPECT_FALSE(write("not json"));
  std::filesystem::remove(path);
  EXPECT_FALSE(game::GoogleAdsManager::read_config(path));
}

}  // namespace
}  // namespace farm_tests

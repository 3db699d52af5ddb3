/*
 * Checks what happens when a repayment is sent from the farm. A payment of at least 100,000, or
 * one that clears the debt, goes through at once and starts the next day; a smaller one only
 * raises a warning, and repay_interest() then takes the payment and adds 3 percent to the
 * remaining debt. The tests run these steps in that order and compare money, debt, day, stored
 * flags, texts and sounds.
 */
#include <algorithm>
#include <string>

#include "farm_fixture.h"

namespace farm_tests {
namespace {

using game::Zuraviz;

struct RemitCase {
  const char* what;
  int money, debt, day;
  const char* typed;
  bool warning;
  int money_after, debt_after, day_after;
};

class RemittanceTable : public FarmTest, public ::testing::WithParamInterface<RemitCase> {};

TEST_P(RemittanceTable, SendsOrWarns) {
  const RemitCase& c = GetParam();
  hg->store().set_int("Zuraviz_money", c.money);
  hg->store().set_int("Zuraviz_debt", c.debt);
  hg->store().set_int("Zuraviz_day", c.day);
  // Starts below full, so the refill to 100 on a new day is visible and a warning can be seen to
  // leave it alone.
  hg->store().set_float("Zuraviz_hp", 40);
  start_farm();
  type(c.typed);
  fm().send_money();
  // The daily quests take the hand-out flag on the next farm frame.
  const int quest_ready = hg->store().get_int("questReady", 0);
  hg->frames(1);
  EXPECT_EQ(Zuraviz::money, c.money_after);
  EXPECT_EQ(Zuraviz::debt, c.debt_after);
  EXPECT_EQ(Zuraviz::day, c.day_after);
  if (c.warning) {
    EXPECT_EQ(game::UI_manager::currentState, game::UI_manager::UIstate::interest_warning);
    EXPECT_FLOAT_EQ(Zuraviz::hp, 40);
    EXPECT_EQ(quest_ready, 0);
  } else {
    EXPECT_FLOAT_EQ(Zuraviz::hp, 100);
    EXPECT_EQ(quest_ready, 1);
    EXPECT_EQ(hg->store().get_int("is_repay_locked", 0), 1);
    EXPECT_TRUE(game::farm_manager::is_repay_locked);
    EXPECT_FALSE(game::farm_manager::is_sea_locked);
  }
  // Daily quests 12 and 21 are not handed out, so the big-remittance quest flags stay unwritten.
  EXPECT_FALSE(hg->store().has_key("quest12"));
  EXPECT_FALSE(hg->store().has_key("quest21"));
}

// The 50,000 case is under the limit but passes because it clears the debt. Sending 1,500,000
// against a debt of 1,000,000 takes the full sum from the money, leaving 500,000, while the debt
// stops at 0.
INSTANTIATE_TEST_SUITE_P(
    Farm, RemittanceTable,
    ::testing::Values(RemitCase{"exactly the limit", 200000, 5000000, 3, "100000", false, 100000, 4900000, 4},
                      RemitCase{"one below the limit", 200000, 5000000, 3, "99999", true, 200000, 5000000, 3},
                      RemitCase{"small but clears the debt", 50000, 50000, 3, "50000", false, 0, 0, 4},
                      RemitCase{"more than the debt, not cut", 2000000, 1000000, 3, "1500000", false, 500000, 0, 4},
                      RemitCase{"nothing typed", 0, 10000000, 0, "", true, 0, 10000000, 0},
                      RemitCase{"big remittance", 900000, 3000000, 10, "800000", false, 100000, 2200000, 11}),
    [](const ::testing::TestParamInfo<RemitCase>& p) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "exactly the
      // limit" becomes "exactly_the_limit".
      std::string n = p.param.what;
      for (char& ch : n) {
        if (ch == ' ' || ch == ',') ch = '_';
      }
      return n;
    });

TEST_F(FarmTest, WarningTextCarriesTheInterestWithoutSeparators) {
  hg->store().set_int("Zuraviz_money", 200000);
  hg->store().set_int("Zuraviz_debt", 5000000);
  start_farm();
  type("99999");
  fm().send_money();
  // (5,000,000 - 99,999) x 0.03 = 147,000.03, truncated.
  EXPECT_EQ(text("interest_warning_text"),
            "When the remittance amount is less than 100,000\n Interest147000The circle is attached.");
  hg->seconds(0.2);
  EXPECT_TRUE(hg->shown("panel_interest_warning"));
}

TEST_F(FarmTest, InterestPathAddsThreePercentAndAdvancesTheDay) {
  start_farm();
  type("");
  fm().send_money();
  // Removes any earlier copy of the key, so its absence later shows that repay_interest() set only
  // the flag in memory.
  hg->store().delete_key("is_repay_locked");
  fm().repay_interest();
  EXPECT_EQ(Zuraviz::debt, 10300000);
  EXPECT_EQ(Zuraviz::day, 1);
  EXPECT_FLOAT_EQ(Zuraviz::hp, 100);
  EXPECT_EQ(Zuraviz::todayState, Zuraviz::TodayState::day);
  EXPECT_EQ(hg->store().get_int("questReady", 0), 1);
  EXPECT_TRUE(game::farm_manager::is_repay_locked);
  // Written at the next farm save, not here.
  EXPECT_FALSE(hg->store().has_key("is_repay_locked"));
  EXPECT_EQ(game::UI_manager::currentState, game::UI_manager::UIstate::None);
  hg->frames(1);
  // The count runs down from 30, so day 1 shows 29 days left.
  EXPECT_EQ(text("days_left_text"), "D-29");
  EXPECT_EQ(text("debt_text"), "10,300,000");
}

TEST_F(FarmTest, InterestOnAPartialSmallRemittance) {
  hg->store().set_int("Zuraviz_money", 60000);
  hg->store().set_int("Zuraviz_debt", 1000000);
  start_farm();
  type("60000");
  // Under the limit, so this only warns; the 60,000 is taken by the next call.
  fm().send_money();
  fm().repay_interest();
  // 940,000 left, plus 28,200.
  EXPECT_EQ(Zuraviz::debt, 968200);
  EXPECT_EQ(Zuraviz::money, 0);
}

TEST_F(FarmTest, RemittancePlaysSendingThenNextDay) {
  hg->store().set_int("Zuraviz_money", 100000);
  start_farm();
  type("100000");
  fm().send_money();
  hg->seconds(0.6);
  const auto& log = hg->audio().play_log();
  const auto sending = std::find(log.begin(), log.end(), "debt_sending");
  ASSERT_NE(sending, log.end());
  // The search starts at the first sound, so it succeeds only if next_day was played after
  // debt_sending.
  EXPECT_NE(std::find(sending, log.end(), "next_day"), log.end());
}

}  // namespace
}  // namespace farm_tests

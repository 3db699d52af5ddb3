/*
 * Checks the rules of the hand game as plain functions, with no scene: the outcome for all nine
 * pairs of hands, the payout for a result, and the two streak counters.
 */
#include <gtest/gtest.h>

#include "game/store/rsp_rules.h"

namespace {

namespace rsp = game::rsp;

TEST(RspRules, EachHandBeatsTheNextOneRoundTheCycle) {
  const struct {
    int mine;
    int his;
    rsp::Result result;
  } games[] = {
      {rsp::rock, rsp::rock, rsp::draw},         {rsp::rock, rsp::scissors, rsp::win},  {rsp::rock, rsp::paper, rsp::loss},
      {rsp::scissors, rsp::rock, rsp::loss},     {rsp::scissors, rsp::scissors, rsp::draw},
      {rsp::scissors, rsp::paper, rsp::win},     {rsp::paper, rsp::rock, rsp::win},
      {rsp::paper, rsp::scissors, rsp::loss},    {rsp::paper, rsp::paper, rsp::draw},
  };
  for (const auto& g : games) EXPECT_EQ(rsp::outcome(g.mine, g.his), g.result) << g.mine << " against " << g.his;
}

TEST(RspRules, PayoutIsFiveTimesTheSameOrHalfRoundedDownAndNothingUndecided) {
  EXPECT_EQ(rsp::payout(rsp::win, 7), 35);
  EXPECT_EQ(rsp::payout(rsp::draw, 7), 7);
  // Integer halving: 7 / 2 gives 3, so the odd unit is lost.
  EXPECT_EQ(rsp::payout(rsp::loss, 7), 3);
  EXPECT_EQ(rsp::payout(rsp::none, 7), 0);
  // 5 × 2147483647 is 10737418235, beyond a 32-bit int, so the payout has to be computed and
  // returned in a wider type.
  EXPECT_EQ(rsp::payout(rsp::win, 2147483647), 5LL * 2147483647);  // no overflow before the purse holds it
}

// A draw keeps the unbeaten streak growing but ends the winning streak; a loss sets both to 0.
TEST(RspRules, StreaksCountUnbeatenAndWonBets) {
  EXPECT_EQ(rsp::next_unbeaten_streak(2, rsp::draw), 3);
  EXPECT_EQ(rsp::next_unbeaten_streak(2, rsp::win), 3);
  EXPECT_EQ(rsp::next_unbeaten_streak(2, rsp::loss), 0);
  EXPECT_EQ(rsp::next_winning_streak(1, rsp::win), 2);
  EXPECT_EQ(rsp::next_winning_streak(2, rsp::draw), 0);
  EXPECT_EQ(rsp::next_winning_streak(2, rsp::loss), 0);
}

}  // namespace

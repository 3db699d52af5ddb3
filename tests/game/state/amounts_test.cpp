/*
 * Checks that prices, the purse and item counts stop at zero and at INT_MAX instead of wrapping
 * round.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/state/Zuraviz.h"
#include "game/state/amounts.h"

namespace {

using game::Zuraviz;

TEST(Amounts, PricesHoldAtTheTopOfTheRange) {
  EXPECT_EQ(game::price_of(3, 12000), 36000);
  EXPECT_EQ(game::price_of(INT_MAX, 2), INT_MAX);
  // The product is 10,000,000,000, far above INT_MAX at about 2.1 billion, so the price stops
  // there.
  EXPECT_EQ(game::price_of(100000, 100000), INT_MAX);
}

// The amount is wider than the purse and may be negative, so a payment can overshoot either end.
struct PaymentCase {
  int money;
  long long amount;
  int after;
};

class Payment : public ::testing::TestWithParam<PaymentCase> {};

TEST_P(Payment, ThePurseStaysBetweenZeroAndTheTopOfTheRange) {
  Zuraviz::reset_statics();
  Zuraviz::money = GetParam().money;
  game::receive_money(GetParam().amount);
  EXPECT_EQ(Zuraviz::money, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Table, Payment,
                         ::testing::Values(PaymentCase{1000, 2500, 3500}, PaymentCase{INT_MAX, 170000, INT_MAX},
                                           PaymentCase{INT_MAX - 5, 5, INT_MAX}, PaymentCase{2000000000, 5LL * INT_MAX, INT_MAX},
                                           PaymentCase{100, -500, 0}, PaymentCase{0, LLONG_MIN, 0}));

TEST(Amounts, SpendingNeedsTheWholePriceInHand) {
  Zuraviz::reset_statics();
  Zuraviz::money = 50000;
  EXPECT_FALSE(game::spend_money(50001));
  // A negative price is refused, since subtracting it would add money.
  EXPECT_FALSE(game::spend_money(-1));
  EXPECT_EQ(Zuraviz::money, 50000);
  EXPECT_TRUE(game::spend_money(50000));
  EXPECT_EQ(Zuraviz::money, 0);
}

TEST(Amounts, CountsNeverWrapNorGoBelowZero) {
  int count = INT_MAX;
  game::add_units(count, 1);
  EXPECT_EQ(count, INT_MAX);
  game::take_units(count, INT_MAX);
  EXPECT_EQ(count, 0);
  game::take_units(count, 3);
  EXPECT_EQ(count, 0);
  // Adding 1 to INT_MIN is still far below zero, so the result is raised to 0.
  count = INT_MIN;  // only reachable by hand
  game::add_units(count, 1);
  EXPECT_EQ(count, 0);
}

}  // namespace

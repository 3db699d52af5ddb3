/*
 * Tests the bots' decisions as plain functions: what to plant, what to sell or bet, how much debt
 * to pay and which upgrade to buy. Each test builds a small state by hand from known prices, held
 * units and quest wishes, then compares the plan that comes back. No scene is run, so the outcome
 * depends on these numbers alone. The price tables in priced() are shared, and changing them can
 * shift several expected results.
 */
#include <gtest/gtest.h>

#include "bots/brain/plans.h"

namespace {

using bots::BotKind;

/// Prices like the game's: planting pays about 2.5 times the list price.
bots::Knowledge priced() {
  bots::Knowledge k;
  // The position in each table is the kind's number, which the tests use directly: 0 is the shell,
  // 8 the turtle. All three tables need an entry for every kind below kKinds.
  const int catch_price[] = {1500, 2000, 3000, 4500, 7000, 12000, 20000, 40000, 75000};
  const int harvest[] = {3000, 4000, 6000, 9000, 15000, 28000, 45000, 90000, 170000};
  const int grow[] = {60, 90, 120, 180, 300, 600, 900, 1800, 3600};
  for (int i = 0; i < bots::kKinds; ++i) {
    const auto at = static_cast<std::size_t>(i);
    k.catch_price[at] = catch_price[i];
    // Two fifths of the catch price in whole numbers: 1500 gives 600. Multiplying before dividing
    // keeps the integer result from losing more than the last fraction.
    k.produce_price[at] = catch_price[i] * 2 / 5;
    k.harvest_money[at] = harvest[i];
    k.grow_seconds[at] = grow[i];
  }
  k.farm_seen = k.store_seen = true;
  return k;
}

// Turns pairs of kind and count into a full array. Kinds not listed stay 0, and a kind listed
// twice keeps its last count.
std::array<int, bots::kKinds> units(std::initializer_list<std::pair<int, int>> kinds) {
  std::array<int, bots::kKinds> a{};
  for (auto [kind, n] : kinds) a[static_cast<std::size_t>(kind)] = n;
  return a;
}

TEST(Planting, TheMostValuableUnitsTakeThePlotsAndReservedOnesStay) {
  bots::QuestWants wants;
  wants.keep_caught[7] = 1;  // one abalone promised to a quest
  // Eight hours outlast the longest growth, 3600 s, so each crop would be ready and value alone
  // decides. One of the two units of kind 7 is reserved, which leaves one each of 8, 7 and 5 for
  // the three plots; the five cheap units of kind 0 get none.
  const auto crops = bots::choose_crops(priced(), units({{0, 5}, {5, 1}, {7, 2}, {8, 1}}), 3, 8 * 3600.0, wants);
  EXPECT_EQ(crops, (std::vector<int>{8, 7, 5}));
}

TEST(Planting, AFarmedQuestShortOfUnitsIsGrownFirst) {
  bots::QuestWants wants;
  wants.grow_for[1] = 2;  // two more farmed seaweed wanted
  // The quest takes two plots although kind 8 is worth far more. Once it is met, the third unit of
  // kind 1 has no priority and loses to 8.
  const auto crops = bots::choose_crops(priced(), units({{1, 3}, {8, 2}}), 3, 3600.0, wants);
  EXPECT_EQ(crops, (std::vector<int>{1, 1, 8}));
}

TEST(Planting, AShortAbsenceFavoursTheCropsReadyByTheReturn) {
  // Back in two minutes: a starfish is ready (4,200 over its sale), a turtle
  // has grown a thirtieth of its 125,000 (4,167), a shell is ready (2,100).
  const auto crops = bots::choose_crops(priced(), units({{0, 1}, {8, 1}}), 1, 120.0, {});
  EXPECT_EQ(crops, (std::vector<int>{8}));
  // The margin is just 4,200 against 4,167, so a small change to the prices or growing times in
  // priced() can turn this result around.
  const auto soon = bots::choose_crops(priced(), units({{2, 1}, {8, 1}}), 1, 120.0, {});
  EXPECT_EQ(soon, (std::vector<int>{2}));
}

TEST(CatchSales, EachBotSellsItsOwnWay) {
  bots::Snapshot s;
  s.caught = units({{0, 4}, {6, 2}});
  bots::QuestWants wants;
  wants.keep_caught[0] = 3;

  // The naive bot sells all 4 + 2 = 6 units. It ignores both the three promised to the quest and
  // the 4 passed for planting, which the careful bot respects below.
  const auto naive = bots::choose_catch_sales(BotKind::naive, priced(), s, 4, wants);
  ASSERT_EQ(naive.size(), 2u);
  EXPECT_EQ(naive[0].count + naive[1].count, 6);
  EXPECT_FALSE(naive[0].bet || naive[1].bet);

  // One octopus kept for the next planting, three shells for the quest: one shell and one octopus go.
  const auto careful = bots::choose_catch_sales(BotKind::careful, priced(), s, 1, wants);
  ASSERT_EQ(careful.size(), 2u);
  EXPECT_EQ(careful[0].kind, 0);
  EXPECT_EQ(careful[0].count, 1);
  EXPECT_EQ(careful[1].kind, 6);
  EXPECT_EQ(careful[1].count, 1);
  EXPECT_FALSE(careful[0].bet || careful[1].bet);

  const auto gambler = bots::choose_catch_sales(BotKind::gambler, priced(), s, 1, wants);
  ASSERT_EQ(gambler.size(), 2u);
  EXPECT_TRUE(gambler[0].bet && gambler[1].bet);
}

TEST(CatchSales, ABettingQuestMakesTheCarefulBotBetSingleCheapUnits) {
  bots::Snapshot s;
  s.caught = units({{0, 2}, {2, 3}});
  bots::QuestWants wants;
  wants.betting = true;
  // With nothing to keep back, 2 + 3 = 5 units are for sale. Each must be its own bet of one unit,
  // which gives the count of five.
  const auto sales = bots::choose_catch_sales(BotKind::careful, priced(), s, 0, wants);
  int bets = 0;
  for (const auto& sale : sales) {
    if (sale.bet) {
      EXPECT_EQ(sale.count, 1);
      ++bets;
    }
  }
  EXPECT_EQ(bets, 5);
}

TEST(Remittance, TheDebtIsClearedOnceTheMoneyCoversIt) {
  struct Case {
    BotKind bot;
    int money, debt, day;
    long long saving_for;
    int expected;
  };
  // In the pace row, 3,000,000 over the ten days left after day 20 makes 300,000. Saving 500,000
  // for an upgrade lowers that to 100,000, and a purse of 50,000 is paid out whole because it is
  // below the pace.
  const Case cases[] = {
      {BotKind::careful, 900000, 800000, 20, 0, 800000},    // the whole debt
      {BotKind::naive, 900000, 5000000, 3, 0, 100000},      // the naive 100,000
      {BotKind::naive, 60000, 5000000, 3, 0, 60000},        // all it has, interest follows
      {BotKind::careful, 900000, 3000000, 20, 0, 300000},   // on pace: 3,000,000 over 10 days
      {BotKind::careful, 900000, 3000000, 20, 500000, 100000},  // saving for an upgrade
      {BotKind::careful, 50000, 3000000, 20, 0, 50000},
  };
  for (const Case& c : cases) {
    bots::Snapshot s;
    s.money = c.money;
    s.debt = c.debt;
    s.day = c.day;
    EXPECT_EQ(bots::remittance(c.bot, s, c.saving_for, {}), c.expected) << c.money << " " << c.debt;
  }
}

TEST(Purchases, AnUpgradeIsBoughtOnlyWhileItPaysBackBeforeTheLastDay) {
  bots::Knowledge k = priced();
  // The suit's first step costs 300,000, within the 400,000 offered below. The other two are
  // priced out of reach, so the suit is the one upgrade that can come first.
  k.upgrade_price[bots::suit] = {300000, 1500000};
  k.upgrade_price[bots::goggle] = {60000000, 60000000};
  k.upgrade_price[bots::flipper] = {60000000, 60000000};
  // The shallows hold shells, the middle sea crabs.
  k.zone_weight[0][0] = 1;
  // A catch of kind 5 is priced at 12,000 against 1,500 for kind 0, so the middle zone is where an
  // upgrade can earn its price back.
  k.zone_weight[1][5] = 1;
  k.dives = 1;
  k.dive_seconds = 100;
  k.catches = 12;
  bots::Snapshot early;
  early.day = 2;
  const auto buys = bots::choose_purchases(k, early, 400000, {});
  // Fatal on purpose: front() on an empty vector is undefined.
  ASSERT_FALSE(buys.empty());
  EXPECT_EQ(buys.front().what, bots::Purchase::What::upgrade);
  EXPECT_EQ(buys.front().which, bots::suit);
  // A copy that differs in the day alone, so losing the upgrade can be put down to the little time
  // left. Other purchases are still allowed.
  bots::Snapshot late = early;
  late.day = 28;
  for (const auto& p : bots::choose_purchases(k, late, 400000, {})) EXPECT_NE(p.what, bots::Purchase::What::upgrade);
  // With 200,000 in hand the 300,000 suit is out of reach. The result is the price to save for,
  // not the upgrade's number.
  EXPECT_EQ(bots::best_unaffordable_upgrade(k, early, 200000, {}), 300000);
}

}  // namespace

// The farm's rules as plain units, without the scene: the keypad, the warning
// and its interest, the remittance, the day's end and a plot's stored record.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/save/pref_store.h"
#include "game/farm/day_cycle.h"
#include "game/farm/plot_save.h"
#include "game/farm/remittance.h"
#include "game/state/Zuraviz.h"

namespace {

using game::Zuraviz;

// The typed digits and the new keys are joined, and the text is rewritten only when the amount is
// cut: "0" and "5000" make 5000, which a purse of 1,000 turns into "1000". With a debt of 800 the
// smaller limit wins. The last row keeps 7 against a debt of 3, so the amount may exceed the debt;
// remit() stops the debt at zero.
TEST(Keypad, KeepsTheDigitsAsTypedUntilACapRewritesThem) {
  struct Case {
    const char* typed;
    const char* keys;
    int money, debt;
    int amount;
    const char* digits;
  };
  for (const Case& c : {Case{"0", "5", 1000, 9000, 5, "05"}, Case{"", "12", 1000, 9000, 12, "12"},
                        Case{"0", "5000", 1000, 9000, 1000, "1000"}, Case{"", "5000", 1000, 800, 800, "800"},
                        Case{"", "7", 1000, 3, 7, "7"}}) {
    const game::KeypadAmount a = game::type_on_keypad(c.typed, c.keys, c.money, c.debt);
    EXPECT_EQ(a.sending_int, c.amount) << c.typed << "+" << c.keys;
    EXPECT_EQ(a.sending_str, c.digits) << c.typed << "+" << c.keys;
  }
  // Backspace works from the number, not the text, and removing the last digit leaves "0" rather
  // than nothing. That is how the next key can give "05".
  EXPECT_EQ(game::backspace_on_keypad(1234).sending_str, "123");
  EXPECT_EQ(game::backspace_on_keypad(7).sending_str, "0");
}

// Interest is charged on the debt after the sent amount is taken off: 10,000,000 - 99,999 =
// 9,900,001, and 3% of it is 297,000.03, cut to 297,000. A debt of 33 gives 0.99 and so no
// interest, while 34 gives 1.02 and so 1.
TEST(Remittance, InterestIsThreePercentOfWhatIsLeftTruncated) {
  struct Case {
    int debt, sending;
    long long interest;
  };
  for (const Case& c : {Case{10000000, 0, 300000}, Case{10000000, 99999, 297000}, Case{33, 0, 0}, Case{34, 0, 1}}) {
    EXPECT_EQ(game::interest_on(static_cast<long long>(c.debt) - c.sending), c.interest) << c.debt << " - " << c.sending;
    EXPECT_EQ(game::interest_warning_text(c.debt, c.sending),
              "When the remittance amount is less than 100,000\n Interest" + std::to_string(c.interest) + "The circle is attached.");
  }
}

// The limit itself, 100,000, is already free of interest. Sending 50,000 against a debt of 50,000
// leaves nothing to charge, so no warning comes there either.
TEST(Remittance, TheWarningComesOnlyBeforeASmallRemittanceThatLeavesDebt) {
  EXPECT_TRUE(game::needs_interest_warning(99999, game::kSendingLimit, 200000));
  EXPECT_FALSE(game::needs_interest_warning(100000, game::kSendingLimit, 200000));
  EXPECT_FALSE(game::needs_interest_warning(50000, game::kSendingLimit, 50000));
  EXPECT_TRUE(game::needs_interest_warning(0, game::kSendingLimit, 1));
}

TEST(Remittance, TheDebtNeverFallsBelowZeroNorWrapsWithInterest) {
  Zuraviz::reset_statics();
  Zuraviz::money = 2000000;
  Zuraviz::debt = 1000000;
  // The whole 1,500,000 leaves the purse although only 1,000,000 was owed.
  game::remit(1500000);
  EXPECT_EQ(Zuraviz::money, 500000);
  EXPECT_EQ(Zuraviz::debt, 0);

  Zuraviz::money = 0;
  Zuraviz::debt = 10000000;
  game::remit_with_interest(0);
  EXPECT_EQ(Zuraviz::debt, 10300000);
  // Three percent of this is 64,424,509, far past what an int holds, so the sum must stop at
  // INT_MAX.
  Zuraviz::debt = INT_MAX - 10;  // only a damaged save holds this much
  game::remit_with_interest(0);
  EXPECT_EQ(Zuraviz::debt, INT_MAX);
}

TEST(DayCycle, ARemittanceEndsTheDayAndReadiesTheNextDailyQuest) {
  Zuraviz::reset_statics();
  Zuraviz::hp = 0;
  Zuraviz::todayState = Zuraviz::TodayState::night;
  Zuraviz::day = 4;
  engine::PrefStore store;
  game::advance_day(store);
  EXPECT_EQ(Zuraviz::hp, 100.0f);
  EXPECT_EQ(Zuraviz::todayState, Zuraviz::TodayState::day);
  EXPECT_EQ(Zuraviz::day, 5);
  EXPECT_EQ(store.get_int("questReady", 0), 1);
}

// A cleared debt is looked at before the day, so day 30 with nothing owed is happy. Day 31 still
// ends badly, which means the last day is a lower bound and not an exact match.
TEST(DayCycle, EndingsAndAdsAfterARemittance) {
  using game::Ending;
  struct Case {
    int day, debt;
    Ending ending;
  };
  for (const Case& c : {Case{30, 1, Ending::bad}, Case{31, 5, Ending::bad}, Case{30, 0, Ending::happy}, Case{3, 0, Ending::happy},
                        Case{29, 5, Ending::none}}) {
    EXPECT_EQ(game::ending_after_remittance(c.day, 30, c.debt), c.ending) << "day " << c.day << ", debt " << c.debt;
  }
  for (int day : {2, 4, 30}) EXPECT_TRUE(game::ad_after_remittance(day)) << day;
  for (int day : {1, 3, 29}) EXPECT_FALSE(game::ad_after_remittance(day)) << day;
}

// Plots 2 to 5 are open by their number, whatever their record says; the others depend on the
// stored flag.
TEST(PlotSave, APlotThatNeverSavedLoadsEmptyWithOneChanceAndTheFirstResource) {
  const engine::PrefStore store;
  const game::PlotRecord r = game::load_plot(store, 6);
  EXPECT_FALSE(r.activated);
  EXPECT_FALSE(r.farming);
  EXPECT_FALSE(r.money_on);
  EXPECT_EQ(r.opportunity, 1);
  EXPECT_EQ(r.remaining_time, 0);
  EXPECT_EQ(r.crop, 0);
  for (int n = 0; n < 8; ++n) EXPECT_EQ(game::plot_always_open(n), n >= 2 && n <= 5) << n;
}

// The second save has no crop, so the 7 from the first must survive while the remaining time drops
// from 42 to 0. The fallback of -1 tells a key written as 0 from one that was not written.
TEST(PlotSave, WritesEveryKeyOfThePlotAndKeepsTheStoredCropWhenThereIsNone) {
  engine::PrefStore store;
  game::save_plot(store, 1, {true, true, false, 0, 42, 7});
  game::save_plot(store, 1, {true, false, true, 4, 0, std::nullopt});
  EXPECT_EQ(store.get_int("farm1_is_farm_activated", -1), 1);
  EXPECT_EQ(store.get_int("farm1_isFarming", -1), 0);
  EXPECT_EQ(store.get_int("farm1_is_money_on", -1), 1);
  EXPECT_EQ(store.get_int("farm1_opportunity", -1), 4);
  EXPECT_EQ(store.get_int("farm1_remaining_time", -1), 0);
  EXPECT_EQ(store.get_int("farm1_sea_item", -1), 7);
  const game::PlotRecord back = game::load_plot(store, 1);
  EXPECT_TRUE(back.activated && back.money_on && !back.farming);
  EXPECT_EQ(back.opportunity, 4);
  EXPECT_EQ(back.crop, 7);
}

}  // namespace

/*
 * Checks the amount typed on the repayment keypad, both by calling the controller directly and by
 * tapping the keys. Each table case puts money and debt in the store, starts the farm, opens the
 * keypad and feeds the keys in order, then compares the number to be sent with the text shown. The
 * store is filled before start_farm() so that the farm starts from those values.
 */
#include <string>
#include <vector>

#include "farm_fixture.h"

namespace farm_tests {
namespace {

using game::Zuraviz;

struct KeypadCase {
  const char* what;
  int money, debt;
  std::vector<std::string> keys;  ///< number_pad arguments, or "<" backspace, "C" clear
  int amount;
  const char* shown;
};

class KeypadTable : public FarmTest, public ::testing::WithParamInterface<KeypadCase> {};

TEST_P(KeypadTable, TypesWithinTheCaps) {
  const KeypadCase& c = GetParam();
  hg->store().set_int("Zuraviz_money", c.money);
  hg->store().set_int("Zuraviz_debt", c.debt);
  start_farm();
  fm().repay();
  for (const std::string& k : c.keys) {
    if (k == "<") {
      fm().backspace();
    } else if (k == "C") {
      fm().repay_clear();
    } else {
      fm().number_pad(k);
    }
  }
  EXPECT_EQ(fm().sending_int, c.amount);
  EXPECT_EQ(text("repay_amount_text"), c.shown);
}

// The expected amounts follow two caps in order: money first, then debt, and the debt cap applies
// only once the money cap has cut the number. With 2,000,000 in hand and 1,000,000 owed, 3,000,000
// becomes 2,000,000 and then 1,000,000, while 1,500,000 fits the money and stays.
INSTANTIATE_TEST_SUITE_P(
    Farm, KeypadTable,
    ::testing::Values(
        KeypadCase{"digits_add_up", 500000, 10000000, {"1", "2", "000"}, 12000, "12,000"},
        KeypadCase{"cut_to_money", 5000, 10000000, {"9", "9", "9", "9", "9"}, 5000, "5,000"},
        KeypadCase{"money_cap_then_debt_cap", 2000000, 1000000, {"3", "000000"}, 1000000, "1,000,000"},
        KeypadCase{"debt_cap_only_after_money_cap", 2000000, 1000000, {"1500000"}, 1500000, "1,500,000"},
        KeypadCase{"beyond_32_bits_counts_as_too_much", 700000, 10000000, {"99999999999"}, 700000, "700,000"},
        KeypadCase{"beyond_32_bits_one_key_at_a_time", 700000, 10000000,
                   {"4", "2", "9", "4", "9", "6", "7", "2", "9", "5"}, 700000, "700,000"},
        KeypadCase{"backspace_drops_the_last_digit", 10000, 10000000, {"1", "2", "3", "4", "<"}, 123, "123"},
        KeypadCase{"clear_then_a_digit", 10000, 10000000, {"1", "2", "C", "7"}, 7, "7"},
        KeypadCase{"non_digits_are_ignored", 10000, 10000000, {"1-2", "x"}, 12, "12"},
        KeypadCase{"no_money_leaves_zero", 0, 10000000, {"5"}, 0, "0"}),
    [](const ::testing::TestParamInfo<KeypadCase>& p) { return std::string(p.param.what); });

TEST_F(FarmTest, OpeningTheKeypadShowsDebtAndMoneyAndResetsTheAmount) {
  hg->store().set_int("Zuraviz_money", 1234567);
  hg->store().set_int("Zuraviz_debt", 8000000);
  start_farm();
  // Leaves an amount behind, so that the reset by the next repay() has something to clear.
  type("55");
  fm().repay();
  EXPECT_EQ(fm().sending_int, 0);
  EXPECT_EQ(fm().sending_str, "0");
  EXPECT_EQ(text("repay_amount_text"), "0");
  EXPECT_EQ(text("repay_debt_text"), "8,000,000");
  EXPECT_EQ(text("repay_money_text"), "1,234,567");
  hg->seconds(0.2);
  EXPECT_TRUE(hg->shown("panel_repay"));
  EXPECT_TRUE(hg->shown("panel_backdrop"));
}

TEST_F(FarmTest, KeypadKeysAreTappable) {
  hg->store().set_int("Zuraviz_money", 90000);
  start_farm();
  fm().repay();
  hg->seconds(0.3);
  // The keys build 4, then 4000, and backspace leaves 400. That is under the 100,000 limit, so
  // sending leads to the interest warning.
  hg->tap("key_4");
  hg->tap("key_000");
  hg->tap("key_backspace");
  EXPECT_EQ(text("repay_amount_text"), "400");
  hg->tap("key_send");
  EXPECT_EQ(game::UI_manager::currentState, game::UI_manager::UIstate::interest_warning);
}

}  // namespace
}  // namespace farm_tests

/*
 * Tests selling caught sea items, from choosing a number on a row to payment. The sell button
 * opens a question; refusing the bet pays the list price, while accepting it starts a hand game
 * whose result sets the payment. The catch is taken and the money added only at payment, and both
 * are saved then. The page remembers the pending sale in temp_index and temp_money, so payment
 * calls with nothing pending do nothing. Tests that loop over cases rebuild the game for each one.
 */
#include <string>
#include <vector>

#include "game/farm/amount_text.h"
#include "store_fixture.h"

namespace store_tests {
namespace {

using game::Zuraviz;
namespace rsp = game::rsp;

// These index both the rows of the page and Zuraviz::sea_item_number.
constexpr int kShell = 0;
constexpr int kShrimp = 3;

class CatchSale : public StoreTest {
 protected:
  /// A later visit with `units` of one catch held and `money` in the purse, the catch page open.
  void open_with(int k, int units, int money = 100000) {
    // The values are stored before the scene opens, so that the purse and the listed rows start
    // from them.
    store().set_int(game::keys::money, money);
    store().set_int(game::keys::sea_item_number(k), units);
    open_store();
    open_catch_page();
  }
};

TEST_F(CatchSale, NoCatchHidesEveryRowAndShowsTheNotice) {
  open_store();
  open_catch_page();
  for (int k = 0; k < Zuraviz::kResourceCount; ++k) EXPECT_FALSE(catch_row(k).game_object().active_self()) << k;
  EXPECT_TRUE(hg->shown("no_wild"));
}

TEST_F(CatchSale, OnlyHeldCatchIsListedWithItsCount) {
  store().set_int(game::keys::sea_item_number(kShrimp), 4);
  store().set_int(game::keys::sea_item_number(8), 1);
  open_store();
  open_catch_page();
  EXPECT_FALSE(hg->shown("no_wild"));
  EXPECT_TRUE(hg->shown("catch_shrimp"));
  EXPECT_TRUE(hg->shown("catch_turtle"));
  EXPECT_FALSE(hg->shown("catch_shell"));
  EXPECT_EQ(text("catch_shrimp/held/number"), "4");
  EXPECT_EQ(text("catch_shrimp/count"), "0");
  // Holding the item is not enough to sell it: the chosen number starts at zero and the button
  // stays unusable until it rises.
  EXPECT_FALSE(usable(catch_row(kShrimp).sell_button));
  // The shown rows close up from the first cell, whatever their resource.
  EXPECT_EQ(hg->object("catch_shrimp").transform().local_position.x, hg->component<game::row_grid>("rows").first.x);
}

TEST_F(CatchSale, ArrowsWrapBothWays) {
  open_with(kShrimp, 2);
  auto& row = catch_row(kShrimp);
  const int p = row.raw_price;
  // With two held, the number runs through 0, 1 and 2 and wraps at both ends. The presses run on
  // from each other, so the order of the rows matters: the first down press starts from the 0 that
  // the third up press left.
  const struct {
    bool up;
    int number;
    bool sale;
  } presses[] = {{true, 1, true}, {true, 2, true}, {true, 0, false},  // up from the maximum gives none
                 {false, 2, true},                                    // down from none gives the maximum
                 {false, 1, true}, {false, 0, false}};
  for (const auto& press : presses) {
    if (press.up) {
      catch_page().number_up(kShrimp);
    } else {
      catch_page().number_down(kShrimp);
    }
    EXPECT_EQ(row.sell_number, press.number);
    // The price follows the number on each press, so wrapping to none also brings it back to zero.
    EXPECT_EQ(row.sell_price, press.number * p);
    EXPECT_EQ(usable(row.sell_button), press.sale) << "at " << press.number;
    EXPECT_EQ(text("catch_shrimp/count"), std::to_string(press.number));
  }
}

TEST_F(CatchSale, ArrowsOfThisPageMakeNoSound) {
  open_with(kShrimp, 2);
  catch_page().number_up(kShrimp);
  catch_page().number_down(kShrimp);
  EXPECT_EQ(plays_of("store_arrow"), 0);
}

TEST_F(CatchSale, SaleWithoutABetPaysTheListPriceAndSavesAtOnce) {
  open_with(kShell, 3, 1000);
  const int p = catch_row(kShell).raw_price;
  catch_page().number_up(kShell);
  catch_page().number_up(kShell);
  hg->frames(1);
  hg->tap("catch_shell/sell");
  EXPECT_TRUE(hg->shown("ask_ui"));
  EXPECT_TRUE(hg->shown("touch_x"));
  EXPECT_EQ(catch_page().temp_index, kShell);
  // Two units were chosen, so the pending sum is twice the list price, fixed before the question
  // is answered.
  EXPECT_EQ(catch_page().temp_money, 2 * p);
  EXPECT_EQ(Zuraviz::sea_item_number[kShell], 3);  // nothing leaves before it is paid
  hg->tap("no_button");
  EXPECT_EQ(Zuraviz::money, 1000 + 2 * p);
  EXPECT_EQ(Zuraviz::sea_item_number[kShell], 1);
  // The store is read without leaving the page, which shows that the payment itself saves.
  EXPECT_EQ(store().get_int("Zuraviz_money", -1), 1000 + 2 * p);
  EXPECT_EQ(store().get_int("Zuraviz_sea_item_number0", -1), 1);
  EXPECT_FALSE(hg->shown("ask_ui"));
  // The value -1 marks that no sale is pending.
  EXPECT_EQ(catch_page().temp_index, -1);
  EXPECT_EQ(text("catch_shell/held/number"), "1");
  EXPECT_EQ(plays_of("store_sell"), 1);
  EXPECT_TRUE(hg->shown("/sell_panel/wild_ui/plus_money"));
}

TEST_F(CatchSale, TappingBesideTheQuestionClosesItAndSellsNothing) {
  open_with(kShell, 3, 1000);
  catch_page().number_up(kShell);
  catch_page().sell_button_click(kShell);
  hg->frames(1);
  catch_page().ask_cancel();
  EXPECT_FALSE(hg->shown("ask_ui"));
  EXPECT_FALSE(hg->shown("touch_x"));
  // Both answers are called directly after the cancel. They must find nothing pending, or a late
  // press would still sell the item or open the bet.
  catch_page().rsp_no();
  catch_page().rsp_yes();
  EXPECT_EQ(Zuraviz::money, 1000);
  EXPECT_EQ(Zuraviz::sea_item_number[kShell], 3);
  EXPECT_FALSE(hg->shown("rsp_ui"));
}

TEST_F(CatchSale, BetPaysFiveTimesTheListPriceHalfOrTheSame) {
  const struct {
    int result;
    int paid;
  } cases[] = {{rsp::loss, 3}, {rsp::win, 35}, {rsp::draw, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    SetUp();
    open_with(kShell, 1, 0);
    // Set before the bet starts, since the sale price is worked out from it when the number is
    // chosen.
    catch_row(kShell).raw_price = 7;
    start_bet(kShell, 1);
    EXPECT_TRUE(hg->shown("rsp_ui"));
    EXPECT_TRUE(hg->shown("black_bg"));
    EXPECT_EQ(game::betting_rsp::rsp_result, rsp::none);
    play_to(c.result);
    EXPECT_EQ(Zuraviz::sea_item_number[kShell], 1);  // still held until paid
    catch_page().sell_rsp();
    EXPECT_EQ(Zuraviz::money, c.paid);
    EXPECT_EQ(Zuraviz::sea_item_number[kShell], 0);
    EXPECT_EQ(store().get_int("Zuraviz_money", -1), c.paid);
    EXPECT_FALSE(hg->shown("rsp_ui"));
    TearDown();
  }
}

TEST_F(CatchSale, PayingBeforeTheResultOrTwiceDoesNothing) {
  open_with(kShell, 2, 0);
  start_bet(kShell, 1);
  catch_page().sell_rsp();  // no outcome yet
  EXPECT_EQ(Zuraviz::money, 0);
  EXPECT_EQ(Zuraviz::sea_item_number[kShell], 2);
  // The panel has to stay open after the early call, because the player still needs to choose a
  // hand.
  EXPECT_TRUE(hg->shown("rsp_ui"));
  play_to(rsp::draw);
  catch_page().sell_rsp();
  const int paid = Zuraviz::money;
  EXPECT_EQ(paid, catch_row(kShell).raw_price);
  catch_page().sell_rsp();  // the list was rebuilt: nothing is pending
  // The refusal path is tried too, since it pays from the same pending sale. One of the two units
  // must remain.
  catch_page().rsp_no();
  EXPECT_EQ(Zuraviz::money, paid);
  EXPECT_EQ(Zuraviz::sea_item_number[kShell], 1);
}

TEST_F(CatchSale, SecondHandInTheSameGameIsRefused) {
  open_with(kShell, 1, 0);
  start_bet(kShell, 1);
  play_to(rsp::win);
  // The shopkeeper's hand is noted after the first result. Comparing it later shows that the extra
  // clicks did not draw a new one, which could have changed the payout.
  const int his = bet().seller;
  bet().clickPaper();
  bet().clickRock();
  EXPECT_EQ(game::betting_rsp::rsp_result, rsp::win);
  EXPECT_EQ(bet().seller, his);
}

TEST_F(CatchSale, ShopkeepersCardNarrowsAwayAndTheResultFadesIn) {
  open_with(kShell, 1, 0);
  start_bet(kShell, 1);
  auto& card = hg->object("card");
  // The scale at rest is 0.8 and not 1, so the narrowing below is measured from 0.8.
  EXPECT_FLOAT_EQ(card.transform().local_scale.x, 0.8f);
  EXPECT_TRUE(hg->shown("question"));
  for (const char* hand : {"his_rock", "his_scissors", "his_paper"}) EXPECT_FALSE(hg->shown(hand)) << hand;
  play_to(rsp::win);
  EXPECT_TRUE(hg->shown("blank_bg"));
  EXPECT_TRUE(hg->shown("result_mask"));
  // The order must match the numbers in seller: 0 is rock, 1 scissors and 2 paper.
  const char* his_hands[] = {"his_rock", "his_scissors", "his_paper"};
  EXPECT_TRUE(hg->shown(his_hands[bet().seller]));
  hg->frames(15);  // a quarter second: the card half as wide
  EXPECT_FALSE(hg->shown("question"));
  // Each frame sets the width from the time before that frame's step.
  const double before = bet().hide_time - testing_support::HeadlessGame::kFrame;
  // The width falls in a straight line and reaches zero after half a second. At a time of 0.25,
  // for example, it is 0.8 * (1 - 0.5) = 0.4.
  EXPECT_NEAR(card.transform().local_scale.x, 0.8 * (1 - 2 * before), 1e-4);
  EXPECT_LT(card.transform().local_scale.x, 0.5f);
  hg->seconds(0.5);
  EXPECT_FALSE(hg->shown("card"));
  auto& picture = hg->component<engine::Image>("result_win");
  EXPECT_TRUE(hg->shown("result_win"));
  EXPECT_FALSE(hg->shown("result_lose"));
  EXPECT_NEAR(picture.color.a, 1.0f, 1e-3);
  // The payout text already shows five times the price although nothing has been collected yet.
  EXPECT_EQ(text("payout"), "+" + game::grouped(5 * catch_row(kShell).raw_price));
}

TEST_F(CatchSale, BetPanelIsBackInItsFirstStateBeforeEachNewBet) {
  open_with(kShell, 3, 0);
  start_bet(kShell, 1);
  play_to(rsp::loss);
  // The animation runs to its end first, so the reset has a hidden card and a shown result to
  // undo.
  hg->seconds(1);
  hg->tap("collect");  // pays, then resets the panel
  EXPECT_EQ(Zuraviz::sea_item_number[kShell], 2);
  start_bet(kShell, 1);
  EXPECT_EQ(game::betting_rsp::rsp_result, rsp::none);
  // No hand has been drawn yet; -1 keeps that apart from rock, which is 0.
  EXPECT_EQ(bet().seller, -1);
  EXPECT_FLOAT_EQ(bet().hide_time, 0);
  EXPECT_TRUE(hg->shown("card"));
  EXPECT_FLOAT_EQ(hg->object("card").transform().local_scale.x, 0.8f);
  EXPECT_TRUE(hg->shown("question"));
  EXPECT_FALSE(hg->shown("blank_bg"));
  EXPECT_FALSE(hg->shown("result_mask"));
  for (const char* o : {"his_rock", "his_scissors", "his_paper", "select_rock", "select_scissors", "select_paper"}) {
    EXPECT_FALSE(hg->shown(o)) << o;
  }
}

// Daily quest 5 counts bets without a loss, 11 bets won, each only while open and up to 3.
TEST_F(CatchSale, StreakCountersFollowTheBetsWhileTheirQuestsAreOpen) {
  const struct {
    std::vector<int> bets;
    int unbeaten;
    int winning;
  } cases[] = {
      {{rsp::win, rsp::win, rsp::win}, 3, 3},
      {{rsp::win, rsp::win, rsp::draw}, 3, 0},
      {{rsp::win, rsp::loss}, 0, 0},
      {{rsp::draw, rsp::draw, rsp::win, rsp::win}, 3, 2},
      {{rsp::win, rsp::win, rsp::win, rsp::loss, rsp::loss}, 3, 3},  // a counter at 3 stays there
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bets));
    SetUp();
    open_daily(5);
    open_daily(11, 1);
    // Each bet sells one unit, so as many units are held as there are bets.
    open_with(kShell, static_cast<int>(c.bets.size()));
    for (int result : c.bets) bet_once(kShell, result);
    EXPECT_EQ(store().get_int("quest5", -1), c.unbeaten);
    EXPECT_EQ(store().get_int("quest11", -1), c.winning);
    TearDown();
  }
}

TEST_F(CatchSale, BetsLeaveTheCounterOfAQuestThatIsNotOpen) {
  // The states -1 and 2 both count as not open, while the streak test uses 1 as an open one.
  for (int state : {-1, 2}) {
    SCOPED_TRACE(state);
    SetUp();
    open_daily(5, state);
    open_daily(11, state);
    open_with(kShell, 2);
    bet_once(kShell, rsp::win);
    bet_once(kShell, rsp::draw);
    // The key must be absent altogether; a counter written as zero would also fail.
    EXPECT_FALSE(store().has_key("quest5"));
    EXPECT_FALSE(store().has_key("quest11"));
    TearDown();
  }
}

TEST_F(CatchSale, LeavingByTheTabOrTheReturnSavesMoneyAndCatch) {
  for (bool by_tab : {true, false}) {
    SCOPED_TRACE(by_tab ? "tab" : "return");
    SetUp();
    open_with(kShell, 1);
    // The statics are changed directly, so the store differs from them until the page saves.
    // Finding 777 and 5 there shows that leaving did it.
    Zuraviz::money = 777;
    Zuraviz::sea_item_number[6] = 5;
    if (by_tab) {
      catch_page().tab_change();
      EXPECT_TRUE(hg->shown("farmed_ui"));
    } else {
      catch_page().return_to_home();
      EXPECT_FALSE(hg->shown("sell_frame"));
    }
    EXPECT_FALSE(hg->shown("wild_ui"));
    EXPECT_EQ(store().get_int("Zuraviz_money", -1), 777);
    EXPECT_EQ(store().get_int("Zuraviz_sea_item_number6", -1), 5);
    TearDown();
  }
}

TEST_F(CatchSale, HandEditedCountsCannotOverflowThePriceOrThePurse) {
  open_with(8, 2000000000, 2000000000);
  // One press down from zero wraps to the full 2000000000 held, which avoids pressing up that many
  // times.
  catch_page().number_down(8);  // all of them
  EXPECT_EQ(catch_row(8).sell_price, 2147483647);
  catch_page().sell_button_click(8);
  catch_page().rsp_no();
  // The purse already holds 2000000000 and the sale adds 2147483647. The sum stops at the largest
  // int where plain addition would overflow, and all the units are still taken.
  EXPECT_EQ(Zuraviz::money, 2147483647);
  EXPECT_EQ(Zuraviz::sea_item_number[8], 0);
}

}  // namespace
}  // namespace store_tests

/*
 * Drives the store's produce page, where farmed goods are sold, through the real store scene. Each
 * test puts money and stock into the saved store, opens the sell panel on its catch page and
 * switches over, then checks the rows, the game's static counters and the saved keys against each
 * other. The page is meant to write to the store when it is left, so several tests change the
 * statics directly and look for the new values in the store.
 */
#include "game/farm/amount_text.h"
#include "store_fixture.h"

namespace store_tests {
namespace {

using game::Zuraviz;

constexpr int kAbalone = 7;

class ProduceSale : public StoreTest {
 protected:
  // The stored values have to be in place before the store opens, because the page takes money and
  // stock from there.
  void open_with(int k, int units, int money = 50000) {
    store().set_int(game::keys::money, money);
    store().set_int(game::keys::farm_item_number(k), units);
    open_store();
    open_produce_page();
  }
};

TEST_F(ProduceSale, NoProduceHidesEveryRowAndShowsTheNotice) {
  open_store();
  open_produce_page();
  for (int k = 0; k < Zuraviz::kResourceCount; ++k) EXPECT_FALSE(produce_row(k).game_object().active_self()) << k;
  EXPECT_TRUE(hg->shown("no_farmed"));
}

TEST_F(ProduceSale, ThreeUnitsSellAtExactlyThreeTimesTheListPrice) {
  open_with(kAbalone, 5);
  // The price is read before the sale. With 5 units held and 3 sold, 2 must remain in the static,
  // in the store and on the rebuilt row.
  const int p = produce_row(kAbalone).raw_price;
  for (int i = 0; i < 3; ++i) produce_page().number_up(kAbalone);
  produce_page().sell_button_click(kAbalone);
  EXPECT_EQ(Zuraviz::money, 50000 + 3 * p);
  EXPECT_EQ(Zuraviz::farm_item_number[kAbalone], 2);
  EXPECT_EQ(store().get_int("Zuraviz_money", -1), 50000 + 3 * p);
  EXPECT_EQ(store().get_int("Zuraviz_farm_item_number7", -1), 2);
  EXPECT_EQ(produce_row(kAbalone).sell_number, 0);  // the list is rebuilt
  EXPECT_EQ(text("produce_abalone/held/number"), "2");
  EXPECT_EQ(plays_of("store_sell"), 1);
}

TEST_F(ProduceSale, FarmedAndNaturalKindsHaveTheirOwnListPrices) {
  open_store();
  open_produce_page();
  for (int k = 0; k < Zuraviz::kResourceCount; ++k) {
    EXPECT_GT(produce_row(k).raw_price, 0) << k;
    EXPECT_LT(produce_row(k).raw_price, catch_row(k).raw_price) << k;
  }
}

TEST_F(ProduceSale, ArrowsClickOnEveryPressAlsoWhenTheyWrap) {
  // With one unit held the choice can only be 0 or 1, so both directions wrap on the second press.
  open_with(kAbalone, 1);
  produce_page().number_up(kAbalone);    // 1
  produce_page().number_up(kAbalone);    // wraps to 0
  produce_page().number_down(kAbalone);  // wraps to 1
  produce_page().number_down(kAbalone);  // 0
  EXPECT_EQ(plays_of("store_arrow"), 4);
  EXPECT_EQ(produce_row(kAbalone).sell_number, 0);
}

TEST_F(ProduceSale, SwitchingToTheCatchPageSavesFirstAndTheCatchListIsRebuilt) {
  store().set_int(game::keys::sea_item_number(2), 2);
  open_with(kAbalone, 1);
  // These counts exist only in the statics. The tab change must store the 9, and the catch row
  // must show 4, not the 2 saved before opening.
  Zuraviz::farm_item_number[1] = 9;
  Zuraviz::sea_item_number[2] = 4;  // caught meanwhile, as far as the catch page knows
  produce_page().tab_change();
  EXPECT_EQ(store().get_int("Zuraviz_farm_item_number1", -1), 9);
  EXPECT_TRUE(hg->shown("wild_ui"));
  EXPECT_FALSE(hg->shown("farmed_ui"));
  EXPECT_EQ(text("catch_starfish/held/number"), "4");
}

TEST_F(ProduceSale, MoneyShownIsTheMoneyAfterASaleOnTheCatchPage) {
  store().set_int(game::keys::sea_item_number(0), 1);
  open_with(kAbalone, 1, 1000);
  produce_page().tab_change();
  catch_page().number_up(0);
  catch_page().sell_button_click(0);
  catch_page().rsp_no();
  catch_page().tab_change();
  // The expected text follows the live money, so a label left from the first visit, still at 1000,
  // would fail once the sale has paid.
  EXPECT_EQ(text("/sell_panel/farmed_ui/money/amount"), game::grouped(Zuraviz::money));
}

TEST_F(ProduceSale, ReturnHidesTheWholeSellPanelAndSaves) {
  open_with(kAbalone, 1);
  Zuraviz::money = 1234;
  produce_page().return_to_home();
  for (const char* o : {"sell_frame", "farmed_ui", "wild_ui"}) EXPECT_FALSE(hg->shown(o)) << o;
  EXPECT_EQ(store().get_int("Zuraviz_money", -1), 1234);
}

}  // namespace
}  // namespace store_tests

/*
 * Tests the page that sells consumable items. Each row has a usable and a greyed buy button, and
 * the money decides which one shows, both in a check every frame and right after a purchase. A
 * purchase changes the Zuraviz statics, the count on the page and the store together. Emptying the
 * inventory is different: it changes only the statics until the next save.
 */
#include "game/farm/amount_text.h"
#include "game/store/store_item_info.h"
#include "store_fixture.h"

namespace store_tests {
namespace {

using game::Zuraviz;

class Consumables : public StoreTest {
 protected:
  // Uses at, so a slot without a row throws instead of reading past the end.
  game::store_item_info& row(int slot) { return *items_page().store_items.at(static_cast<std::size_t>(slot)); }
  // Looks at the whole chain of parents, so a button on a closed page counts as not shown.
  bool buy_shown(int slot) { return row(slot).enable_btn->active_in_hierarchy(); }
  bool greyed_shown(int slot) { return row(slot).disable_btn->active_in_hierarchy(); }
};

TEST_F(Consumables, EveryRowShowsItsPriceOnBothButtons) {
  open_store();
  open_items_page();
  for (int s = 0; s < Zuraviz::kItemSlots; ++s) {
    EXPECT_GT(row(s).price, 0) << s;
    // An assert, because the two lines below index the list and would read past its end if a label
    // were missing.
    ASSERT_GE(row(s).price_text.size(), 2u);
    EXPECT_EQ(row(s).price_text[0]->text, game::grouped(row(s).price));
    EXPECT_EQ(row(s).price_text[1]->text, game::grouped(row(s).price));
  }
}

TEST_F(Consumables, MoneyExactlyThePriceBuysOneAndGreysTheButtonAtOnce) {
  for (int slot = 0; slot < Zuraviz::kItemSlots; ++slot) {
    SCOPED_TRACE(slot);
    SetUp();
    open_store();
    open_items_page();
    // The price is known only once the page exists, so the money is set after opening. The frame
    // that follows lets the page compare the two and swap the buttons.
    Zuraviz::money = row(slot).price;
    hg->frames(1);
    EXPECT_TRUE(buy_shown(slot));
    EXPECT_FALSE(greyed_shown(slot));
    hg->tap("/buy_panel/item_ui/" + row(slot).game_object().name() + "/buy");
    EXPECT_EQ(Zuraviz::money, 0);
    EXPECT_EQ(Zuraviz::item_inven[static_cast<std::size_t>(slot)], 1);
    // No frame is run after the tap, so the purchase itself must grey the button.
    EXPECT_FALSE(buy_shown(slot));
    EXPECT_TRUE(greyed_shown(slot));
    // Saved at once, whatever way the scene is left afterwards.
    EXPECT_EQ(store().get_int("Zuraviz_money", -1), 0);
    EXPECT_EQ(store().get_int(game::keys::item_inven_number(slot), -1), 1);
    EXPECT_EQ(text(items_page().inven_text[static_cast<std::size_t>(slot)]->game_object().path()), "1");
    EXPECT_EQ(plays_of("store_buy"), 1);
    TearDown();
  }
}

TEST_F(Consumables, TwoTapsInOneFrameBuyOnlyWhatTheMoneyCovers) {
  open_store();
  open_items_page();
  // One and a half prices cover one purchase and not two. At a price of 1000, 1500 would become
  // 500 and the second click must be refused by its own money check.
  Zuraviz::money = row(0).price + row(0).price / 2;
  hg->frames(1);
  items_page().buy_click(0);
  items_page().buy_click(0);  // the usable button is still up until this frame's check
  EXPECT_EQ(Zuraviz::item_inven[0], 1);
  EXPECT_EQ(Zuraviz::money, row(0).price / 2);
  EXPECT_EQ(plays_of("store_buy"), 1);
}

TEST_F(Consumables, CountsKeepRisingAndShowOnThePage) {
  open_store();
  open_items_page();
  // The statics are set behind the page's back and no frame is run, so the final label has to come
  // from the clicks: 41 and three purchases make 44.
  Zuraviz::item_inven[1] = 41;
  Zuraviz::money = row(1).price * 3;
  for (int i = 0; i < 3; ++i) items_page().buy_click(1);
  EXPECT_EQ(Zuraviz::item_inven[1], 44);
  EXPECT_EQ(items_page().inven_text[1]->text, "44");
  EXPECT_EQ(Zuraviz::money, 0);
}

TEST_F(Consumables, TheMoneyShowsFromTheFirstFrame) {
  store().set_int(game::keys::money, 0);
  open_store();
  // The static now differs from the stored 0. The label must show the static as soon as the page
  // opens, not the stored amount or placeholder text.
  game::Zuraviz::money = 88000;
  open_items_page();
  EXPECT_EQ(text("/buy_panel/item_ui/money/amount"), "88,000");
}

TEST_F(Consumables, InfoButtonTogglesItsPanelWithAClick) {
  open_store();
  open_items_page();
  hg->tap("/buy_panel/item_ui/item_double/info_button");
  EXPECT_TRUE(hg->shown("/buy_panel/item_ui/item_double/info"));
  // Slot 2 is the same row as the button tapped above, so this second call closes the panel. Both
  // calls play the click.
  items_page().show_info(2);
  EXPECT_FALSE(hg->shown("/buy_panel/item_ui/item_double/info"));
  EXPECT_EQ(plays_of("store_info"), 2);
}

TEST_F(Consumables, EmptyingTheConsumablesWaitsForTheNextSave) {
  open_store();
  open_items_page();
  Zuraviz::item_inven = {3, 3, 3, 3};
  // Saving the threes first gives the store a value that can be told apart from the cleared one.
  items_page().data_save();
  items_page().init_inven();
  EXPECT_EQ(Zuraviz::item_inven, (std::array<int, 4>{0, 0, 0, 0}));
  // Still 3, because init_inven does not touch the store; return_to_home below is what writes the
  // zeros.
  EXPECT_EQ(store().get_int(game::keys::item_inven_number(2), -1), 3);
  items_page().return_to_home();
  EXPECT_EQ(store().get_int(game::keys::item_inven_number(2), -1), 0);
  for (const char* o : {"buy_frame", "item_ui", "equip_ui"}) EXPECT_FALSE(hg->shown(o)) << o;
}

}  // namespace
}  // namespace store_tests

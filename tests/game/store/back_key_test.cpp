/*
 * Drives the store scene with the escape key and checks what one press closes. An open page gives
 * way to the hub, the hub to the farm, and the bet question to the page beneath it. A running bet
 * and the first-visit introduction ignore the key. Some tests restart the fixture by hand to get a
 * fresh game within one test.
 */
#include <string>

#include "store_fixture.h"

namespace store_tests {
namespace {

using game::Zuraviz;

class StoreBackKey : public StoreTest {
 protected:
  void back() { hg->press_key(engine::Key::escape); }
  // Maps the name of a page object to the fixture call that opens it. An unknown name opens
  // nothing, which the caller's check that the page is shown would catch.
  void open_page(const std::string& page) {
    if (page == "wild_ui") open_catch_page();
    if (page == "farmed_ui") open_produce_page();
    if (page == "item_ui") open_items_page();
    if (page == "equip_ui") open_equipment_page();
  }
};

TEST_F(StoreBackKey, EachPageClosesToTheHubAndTheHubLeavesForTheFarm) {
  const char* const pages[] = {"wild_ui", "farmed_ui", "item_ui", "equip_ui"};
  // GoogleTest has already run SetUp, so that game is closed first and each pass can build its
  // own.
  TearDown();
  for (const auto& p : pages) {
    SCOPED_TRACE(p);
    SetUp();
    open_store();
    open_page(p);
    ASSERT_TRUE(hg->shown(p));
    back();
    EXPECT_FALSE(hg->shown(p));
    EXPECT_EQ(hg->scene(), "store");
    TearDown();
  }
  SetUp();  // the last TearDown is the fixture's
  open_store();
  back();
  // Leaving the store is not checked at once; the running time lets the scene change finish.
  hg->seconds(2);
  EXPECT_EQ(hg->scene(), "farm");
}

TEST_F(StoreBackKey, TheBetQuestionIsCancelledWithNothingSold) {
  store().set_int(game::keys::money, 1000);
  store().set_int(game::keys::sea_item_number(0), 3);
  open_store();
  open_catch_page();
  // One unit must be chosen first, because a row with none chosen has no usable sell button.
  catch_page().number_up(0);
  catch_page().sell_button_click(0);
  hg->frames(1);
  ASSERT_TRUE(hg->shown("ask_ui"));
  back();
  EXPECT_FALSE(hg->shown("ask_ui"));
  EXPECT_TRUE(hg->shown("wild_ui"));
  EXPECT_EQ(Zuraviz::money, 1000);
  EXPECT_EQ(Zuraviz::sea_item_number[0], 3);
}

TEST_F(StoreBackKey, NothingBehindTheBetOrTheIntroductionIsReached) {
  store().set_int(game::keys::sea_item_number(0), 1);
  open_store();
  open_catch_page();
  start_bet(0, 1);
  ASSERT_TRUE(hg->shown("rsp_ui"));
  back();
  // The page under the bet must stay as well: the key is neither taken by the bet nor passed on to
  // what lies behind it.
  EXPECT_TRUE(hg->shown("rsp_ui"));
  EXPECT_TRUE(hg->shown("wild_ui"));
  EXPECT_EQ(Zuraviz::sea_item_number[0], 1);

  TearDown();
  SetUp();
  open_store(/*first_visit=*/true);
  back();
  hg->seconds(2);
  // The same two seconds that are enough to reach the farm from the hub pass here without a scene
  // change.
  EXPECT_EQ(hg->scene(), "store");
  EXPECT_EQ(game::store_home::step, 1);
}

}  // namespace
}  // namespace store_tests

/*
 * Tests the three upgradable pieces of equipment: suit, goggle and flipper. Each has three levels,
 * kept as 0 to 2 in a static of equipment_upgrade and in its own store key, and each upgrade also
 * sets one Zuraviz value to a fixed number. A press takes the price held by the current level,
 * saves, and scrolls the piece's list to the new level. The helpers reach all three pieces by
 * name, so one test body can cover them.
 */
#include <climits>
#include <string>

#include "game/farm/amount_text.h"
#include "game/store/equipment_info.h"
#include "store_fixture.h"

namespace store_tests {
namespace {

using game::equipment_upgrade;
using game::Zuraviz;

class Equipment : public StoreTest {
 protected:
  /// A later visit with a new game's gear (as the farm load leaves it) and the equipment page open.
  void open_with(int money) {
    store().set_int(game::keys::money, money);
    // These three match level 0 of each piece. They are set by hand because the store scene is
    // opened here without the farm load that would fill them.
    Zuraviz::level = 1;
    Zuraviz::coin_time = 12;
    Zuraviz::moving_speed = 7;
    open_store();
    // Set again after the scene is up, so the purse holds the given sum whatever opening the store
    // did to it.
    Zuraviz::money = money;
    open_equipment_page();
  }
  // Gives the entry for one level of a piece. A name other than suit or goggle selects the
  // flippers, and a level beyond the list throws.
  game::equipment_info& level(const char* piece, int l) {
    auto& e = equipment();
    auto& list = std::string(piece) == "suit" ? e.suits : std::string(piece) == "goggle" ? e.goggles : e.flippers;
    return *list.at(static_cast<std::size_t>(l));
  }
  void press(const std::string& piece) {
    if (piece == "suit") equipment().suit_upgrade_click();
    if (piece == "goggle") equipment().goggle_upgrade_click();
    if (piece == "flipper") equipment().flipper_upgrade_click();
  }
  std::string price_label(const std::string& piece) { return text("/buy_panel/equip_ui/" + piece + "/upgrade/price"); }
  bool upgrade_shown(const std::string& piece) { return hg->shown("/buy_panel/equip_ui/" + piece + "/upgrade"); }
  bool greyed_shown(const std::string& piece) { return hg->shown("/buy_panel/equip_ui/" + piece + "/upgrade_off"); }
  float shown_part(const char* piece, int l) {
    const auto* picture = level(piece, l).game_object().get_component<engine::Image>();
    // The -1 lies outside the range of a fill, so a level without a picture cannot pass for one
    // that is fully hidden.
    return picture ? picture->fill_amount : -1;
  }
};

TEST_F(Equipment, EachUpgradeSetsItsFixedEffectAndSavesIt) {
  const struct {
    const char* piece;
    const char* key;
    // A pointer to the static, so the row reads the level as it stands after each press and not a
    // copy taken when the table was built.
    int* static_level;
    float after_first;
    float after_second;
    // The effects are an int, another int and a float. Lambdas without captures convert to this
    // plain function pointer, which lets one column read them all.
    float (*value)();
    const char* value_key;
  } pieces[] = {
      {"suit", "PLAYER_SUIT", &equipment_upgrade::my_suit, 2, 3, [] { return float(Zuraviz::level); }, "Zuraviz_level"},
      {"goggle", "PLAYER_GOGGLE", &equipment_upgrade::my_goggle, 10, 8, [] { return float(Zuraviz::coin_time); }, "Zuraviz_coin_time"},
      {"flipper", "PLAYER_FLIPPER", &equipment_upgrade::my_flipper, 8.4f, 9.8f, [] { return Zuraviz::moving_speed; }, "Zuraviz_moving_speed"},
  };
  for (const auto& p : pieces) {
    SCOPED_TRACE(p.piece);
    SetUp();
    open_with(5000000);
    // Both prices are read before pressing. Each level holds the price of the step to the next
    // one, so the first upgrade costs what level 0 says and the second what level 1 says.
    const int first = level(p.piece, 0).next_upgrade_price;
    const int second = level(p.piece, 1).next_upgrade_price;
    press(p.piece);
    EXPECT_EQ(*p.static_level, 1);
    EXPECT_EQ(store().get_int(p.key, -1), 1);
    EXPECT_FLOAT_EQ(p.value(), p.after_first);
    EXPECT_EQ(Zuraviz::money, 5000000 - first);
    EXPECT_EQ(price_label(p.piece), game::grouped(second));
    press(p.piece);
    EXPECT_EQ(*p.static_level, 2);
    EXPECT_EQ(store().get_int(p.key, -1), 2);
    EXPECT_FLOAT_EQ(p.value(), p.after_second);
    EXPECT_EQ(Zuraviz::money, 5000000 - first - second);
    // Saved with the money at once.
    EXPECT_EQ(store().get_int("Zuraviz_money", -1), Zuraviz::money);
    // Speed is stored as a float and the other two as ints, so each has to be read back with the
    // matching getter.
    if (std::string(p.value_key) == "Zuraviz_moving_speed") {
      EXPECT_FLOAT_EQ(store().get_float(p.value_key, -1), p.after_second);
    } else {
      EXPECT_EQ(store().get_int(p.value_key, -1), static_cast<int>(p.after_second));
    }
    EXPECT_EQ(plays_of("store_upgrade"), 2);
    TearDown();
  }
}

TEST_F(Equipment, TopLevelReadsMaxAndAPressChangesNothing) {
  store().set_int("PLAYER_SUIT", 2);
  open_with(5000000);
  // Set after open_with, which puts the level back to 1; 3 is the value that goes with suit level
  // 2.
  Zuraviz::level = 3;
  hg->frames(1);
  EXPECT_EQ(price_label("suit"), "Max");
  EXPECT_EQ(text("/buy_panel/equip_ui/suit/upgrade_off/price"), "Max");
  EXPECT_TRUE(greyed_shown("suit"));
  EXPECT_FALSE(upgrade_shown("suit"));
  // The per-frame check compares money with the top level's price alone; the
  // scene prices it out of reach, but a purse that reaches it still buys nothing.
  Zuraviz::money = level("suit", 2).next_upgrade_price;
  hg->frames(1);
  // The button is usable now, so it is the press that must notice there is no further level.
  EXPECT_TRUE(upgrade_shown("suit"));
  press("suit");
  EXPECT_EQ(equipment_upgrade::my_suit, 2);
  EXPECT_EQ(Zuraviz::level, 3);
  EXPECT_EQ(Zuraviz::money, level("suit", 2).next_upgrade_price);
  EXPECT_EQ(plays_of("store_upgrade"), 0);
}

TEST_F(Equipment, MoneyExactlyThePriceBuysTheUpgradeAndLeavesZero) {
  open_with(0);
  // The price is read from the open page, which is why the page is opened with an empty purse and
  // filled afterwards.
  Zuraviz::money = level("goggle", 0).next_upgrade_price;
  hg->frames(1);
  EXPECT_TRUE(upgrade_shown("goggle"));
  EXPECT_FALSE(upgrade_shown("suit"));
  press("goggle");
  EXPECT_EQ(Zuraviz::money, 0);
  EXPECT_EQ(Zuraviz::coin_time, 10);
  EXPECT_EQ(store().get_int("Zuraviz_coin_time", -1), 10);
  EXPECT_EQ(store().get_int("Zuraviz_money", -1), 0);
  // The button changes in the check of the next frame, so one frame is run before looking.
  hg->frames(1);
  EXPECT_TRUE(greyed_shown("goggle"));
}

TEST_F(Equipment, TooLittleMoneyBuysNothingButClosesThePieceInfoAndSaves) {
  open_with(1000);
  equipment().flipper_info();
  auto* panel = level("flipper", 0).equipment_info_obj;
  EXPECT_TRUE(panel->game_object().active_in_hierarchy());
  // The store still holds 1000, so finding 999 there proves that the refused press saved.
  Zuraviz::money = 999;  // saved by the press although nothing is bought
  press("flipper");
  EXPECT_FALSE(panel->game_object().active_in_hierarchy());
  EXPECT_EQ(equipment_upgrade::my_flipper, 0);
  EXPECT_FLOAT_EQ(Zuraviz::moving_speed, 7);
  EXPECT_EQ(store().get_int("Zuraviz_money", -1), 999);
}

TEST_F(Equipment, InfoShowsTheCurrentLevelOnlyAndReturnClosesIt) {
  store().set_int("PLAYER_GOGGLE", 1);
  open_with(0);
  equipment().goggle_info();
  EXPECT_TRUE(level("goggle", 1).equipment_info_obj->game_object().active_in_hierarchy());
  // This looks at the panel's own flag, so it must be switched off itself and not merely lie under
  // a hidden parent.
  EXPECT_FALSE(level("goggle", 0).equipment_info_obj->game_object().active_self());
  EXPECT_TRUE(hg->shown("/buy_panel/equip_ui/goggle/name1"));
  EXPECT_FALSE(hg->shown("/buy_panel/equip_ui/goggle/name0"));
  equipment().return_to_home();
  EXPECT_FALSE(level("goggle", 1).equipment_info_obj->game_object().active_self());
  for (const char* o : {"buy_frame", "item_ui", "equip_ui"}) EXPECT_FALSE(hg->shown(o)) << o;
}

TEST_F(Equipment, StoredLevelsPutTheCurrentLevelInTheWindow) {
  for (int stored = 0; stored < 3; ++stored) {
    SCOPED_TRACE(stored);
    SetUp();
    store().set_int("PLAYER_SUIT", stored);
    open_with(0);
    hg->frames(1);
    // A fill of 1 means the level lies wholly inside the window and 0 that it lies wholly outside.
    // For a stored level of 1 the three fills are 0, 1 and 0.
    for (int l = 0; l < 3; ++l) EXPECT_NEAR(shown_part("suit", l), l == stored ? 1.0f : 0.0f, 1e-4) << "level " << l;
    TearDown();
  }
}

TEST_F(Equipment, TwoQuickUpgradesMoveTheListDownTwoLevels) {
  open_with(5000000);
  auto& list = hg->object("/buy_panel/equip_ui/flipper/window/list");
  const float start = list.transform().local_position.y;
  // The list holds three levels of equal height, so a third of it is the distance for one upgrade.
  const float step = list.local_rect().size().y / 3;
  press("flipper");
  hg->frames(2);
  press("flipper");  // the second move starts from the first one's target
  // The target counts from the previous target, not from where the list is after two frames.
  // Starting from the current position would leave the list short of two whole steps.
  EXPECT_FLOAT_EQ(equipment().flipper_movepos, start - 2 * step);
  hg->seconds(3);
  EXPECT_NEAR(list.transform().local_position.y, start - 2 * step, 0.1);
  // The scroll must also end by itself, with the flag cleared and only the last level in the
  // window.
  EXPECT_FALSE(equipment().flipper_IsScroll);
  EXPECT_NEAR(shown_part("flipper", 2), 1.0f, 1e-2);
  EXPECT_NEAR(shown_part("flipper", 1), 0.0f, 1e-2);
}

TEST_F(Equipment, HandEditedLevelsAreHeldToTheLadder) {
  // A level is used to pick an entry from a list of three, so 7 is lowered to 2 and -3 raised to 0
  // before that happens.
  store().set_int("PLAYER_FLIPPER", 7);
  store().set_int("PLAYER_GOGGLE", -3);
  open_with(5000000);
  EXPECT_EQ(equipment_upgrade::my_flipper, 2);
  EXPECT_EQ(equipment_upgrade::my_goggle, 0);
  EXPECT_EQ(price_label("flipper"), "Max");
  press("flipper");
  // Held to the top level, the flipper behaves like one bought normally: a press costs nothing
  // even with a full purse.
  EXPECT_EQ(Zuraviz::money, 5000000);
}

}  // namespace
}  // namespace store_tests

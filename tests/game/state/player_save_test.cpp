/*
 * Checks how player progress passes between the preference store and the static fields of Zuraviz
 * through load_player_state and save_player_state. Most tests put raw integers or floats in the
 * store, load them and compare the statics; one saves, clears the statics and loads again. The
 * lock flags travel beside the statics in a LockFlags that the caller owns. Two tables drive the
 * parameterized tests, one for the stored lock value and one for numbers outside the reachable
 * range. Because the statics outlive a test, the fixture resets them before each one.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "engine/platform/wall_clock.h"
#include "engine/save/pref_store.h"
#include "game/state/Zuraviz.h"
#include "game/state/player_save.h"

namespace {

using game::LockFlags;
using game::Zuraviz;

class PlayerSave : public ::testing::Test {
 protected:
  // The statics are shared by the whole process, so without this reset a test would start with the
  // values the previous one left. The store is a fresh member of each fixture, so it needs no
  // clearing.
  PlayerSave() { Zuraviz::reset_statics(); }
  engine::PrefStore store;
  // A fixed time makes the saved timestamp predictable, which lets the round-trip test compare the
  // whole string.
  engine::WallClock clock = engine::WallClock::fixed(*engine::WallClock::parse("2026-01-05 09:00:00"));
};

TEST_F(PlayerSave, AnEmptyStoreLoadsTheStartingState) {
  LockFlags locks;
  game::load_player_state(store, locks);
  EXPECT_EQ(Zuraviz::money, 0);
  // The expected defaults are not all zero: debt, level, health, speed and both times must come
  // from the load when their keys are absent.
  EXPECT_EQ(Zuraviz::debt, 10000000);
  EXPECT_EQ(Zuraviz::day, 0);
  EXPECT_EQ(Zuraviz::level, 1);
  EXPECT_EQ(Zuraviz::hp, 100.0f);
  EXPECT_EQ(Zuraviz::moving_speed, 7.0f);
  EXPECT_EQ(Zuraviz::coin_time, 12);
  EXPECT_EQ(Zuraviz::diving_time, 60);
  EXPECT_EQ(Zuraviz::todayState, Zuraviz::TodayState::day);
  EXPECT_EQ(Zuraviz::sea_item_number, (std::array<int, 9>{}));
  EXPECT_EQ(Zuraviz::item_inven, (std::array<int, 4>{}));
  EXPECT_TRUE(locks.is_repay_locked);
  EXPECT_FALSE(locks.is_sea_locked);
}

TEST_F(PlayerSave, AnyNonZeroStoredDayStateIsNight) {
  // The 2 and -5 show that the load tests for zero and does not look for one particular night
  // value.
  for (int stored : {1, 2, -5}) {
    store.set_int("Zuraviz_todayState", stored);
    LockFlags locks;
    game::load_player_state(store, locks);
    EXPECT_EQ(Zuraviz::todayState, Zuraviz::TodayState::night) << stored;
  }
}

// One row of the lock table. The flags before the load matter because some stored values must
// leave them as they were.
struct LockCase {
  int stored;
  LockFlags before;
  LockFlags after;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LockCase. A failure then names the stored value instead of dumping the bytes of the struct.
void PrintTo(const LockCase& c, std::ostream* os) { *os << "stored " << c.stored; }

class LockLoad : public PlayerSave, public ::testing::WithParamInterface<LockCase> {};

// Only the is_repay_locked key is set, so the sea flag is derived as its opposite: 0 gives repay
// unlocked and sea locked, 1 gives the reverse. With 2 or -1 neither flag changes.
TEST_P(LockLoad, RestoresBothFlagsOnlyFromZeroOrOne) {
  store.set_int("is_repay_locked", GetParam().stored);
  LockFlags locks = GetParam().before;
  game::load_player_state(store, locks);
  EXPECT_EQ(locks.is_repay_locked, GetParam().after.is_repay_locked);
  EXPECT_EQ(locks.is_sea_locked, GetParam().after.is_sea_locked);
}

// The rows for 0 and 1 start from the opposite flags, so a load that did nothing would fail them.
// The value 2 is tried with two different starting pairs to show that the flags are kept, not set
// to a fixed pair.
INSTANTIATE_TEST_SUITE_P(Table, LockLoad,
                         ::testing::Values(LockCase{0, {true, false}, {false, true}},
                                           LockCase{1, {false, true}, {true, false}},
                                           LockCase{2, {false, true}, {false, true}},
                                           LockCase{2, {true, true}, {true, true}},
                                           LockCase{-1, {false, false}, {false, false}}),
                         [](const auto& p) {
                           // Test names may hold only letters, digits and underscores, so the
                           // minus sign is spelled out. The index keeps the two rows for 2 apart;
                           // the last row becomes stored_minus1_case4.
                           return "stored_" + std::string(p.param.stored < 0 ? "minus" : "") +
                                  std::to_string(std::abs(p.param.stored)) + "_case" + std::to_string(p.index);
                         });

TEST_F(PlayerSave, SaveWritesSeaUnlockedWhateverTheFlagsAndRoundTrips) {
  for (LockFlags flags : {LockFlags{true, false}, LockFlags{false, true}, LockFlags{true, true}}) {
    Zuraviz::money = 123456;
    Zuraviz::debt = 9876543;
    Zuraviz::hp = 42.5f;
    Zuraviz::todayState = Zuraviz::TodayState::night;
    // The last element of each array is used, so a loop that stops one short in saving or loading
    // is noticed.
    Zuraviz::sea_item_number[8] = 3;
    Zuraviz::item_inven[3] = 2;
    game::save_player_state(store, clock, flags);
    // The fallback of -1 differs from both valid values, so a key that was not written cannot pass
    // as 0.
    EXPECT_EQ(store.get_int("is_sea_locked", -1), 0);
    EXPECT_EQ(store.get_int("is_repay_locked", -1), flags.is_repay_locked ? 1 : 0);
    // To the millisecond, so an absence can be measured in fractions of a second.
    EXPECT_EQ(store.get_string("lasttime", ""), "2026-01-05 09:00:00.000");
    // Clearing the statics between save and load proves that the values below come from the store
    // and are not left over from the assignments above.
    Zuraviz::reset_statics();
    LockFlags loaded;
    game::load_player_state(store, loaded);
    EXPECT_EQ(Zuraviz::money, 123456);
    EXPECT_EQ(Zuraviz::debt, 9876543);
    EXPECT_EQ(Zuraviz::hp, 42.5f);
    EXPECT_EQ(Zuraviz::todayState, Zuraviz::TodayState::night);
    EXPECT_EQ(Zuraviz::sea_item_number[8], 3);
    EXPECT_EQ(Zuraviz::item_inven[3], 2);
    // A round trip alone would pass with any key name used on both sides. This fixes the real one,
    // where the index follows the name directly.
    EXPECT_EQ(store.get_int("Zuraviz_item_inven_number3", -1), 2);
  }
}

}  // namespace

namespace {

/// One stored value outside what play can reach, and what the farm load makes of it.
struct RangeCase {
  const char* key;
  // A double holds every 32-bit int exactly, so one column serves both INT_MIN and the large float
  // cases.
  double stored;  ///< written as an int, or as a float for the float keys
  double loaded;
};

// Decides which typed setter writes the case. A new float field in the table has to be added here,
// or its value would be stored as an int.
bool is_float_key(const std::string& key) { return key == "Zuraviz_hp" || key == "Zuraviz_moving_speed"; }

double loaded_field(const std::string& key) {
  if (key == "Zuraviz_money") return Zuraviz::money;
  if (key == "Zuraviz_debt") return Zuraviz::debt;
  if (key == "Zuraviz_payed") return Zuraviz::payed;
  if (key == "Zuraviz_day") return Zuraviz::day;
  if (key == "Zuraviz_level") return Zuraviz::level;
  if (key == "Zuraviz_coin_time") return Zuraviz::coin_time;
  if (key == "Zuraviz_hp") return Zuraviz::hp;
  if (key == "Zuraviz_moving_speed") return Zuraviz::moving_speed;
  if (key == "Zuraviz_sea_item_number4") return Zuraviz::sea_item_number[4];
  if (key == "Zuraviz_farm_item_number8") return Zuraviz::farm_item_number[8];
  if (key == "Zuraviz_item_inven_number3") return Zuraviz::item_inven[3];
  // A table row whose key has no branch above fails here by name, so it cannot pass by accident
  // when its expected value is 0.
  ADD_FAILURE() << "no field for " << key;
  return 0;
}

class LoadRange : public PlayerSave, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(LoadRange, HoldsEachStoredValueToWhatPlayCanReach) {
  const RangeCase& c = GetParam();
  if (is_float_key(c.key)) {
    store.set_float(c.key, static_cast<float>(c.stored));
  } else {
    store.set_int(c.key, static_cast<int>(c.stored));
  }
  LockFlags locks;
  game::load_player_state(store, locks);
  // Both sides are narrowed to float because 8.4 and 9.8 have no exact binary form, and their
  // double and float values differ slightly.
  EXPECT_FLOAT_EQ(static_cast<float>(loaded_field(c.key)), static_cast<float>(c.loaded)) << c.key << " = " << c.stored;
}

// Day is held to 0 through 29, level to 1 through 3, coin time to 8 through 12 and speed to 7
// through 9.8; the last three are the ranges the equipment upgrades span. Money and item counts
// have a floor of zero but may reach INT_MAX, and a debt above the starting 10000000 is kept.
INSTANTIATE_TEST_SUITE_P(
    Table, LoadRange,
    ::testing::Values(RangeCase{"Zuraviz_money", -1, 0}, RangeCase{"Zuraviz_money", INT_MIN, 0},
                      RangeCase{"Zuraviz_money", INT_MAX, INT_MAX}, RangeCase{"Zuraviz_debt", INT_MIN, 0},
                      RangeCase{"Zuraviz_debt", 24000000, 24000000}, RangeCase{"Zuraviz_payed", -7, 0},
                      RangeCase{"Zuraviz_day", INT_MAX, 29}, RangeCase{"Zuraviz_day", 30, 29},
                      RangeCase{"Zuraviz_day", 29, 29}, RangeCase{"Zuraviz_day", INT_MIN, 0},
                      RangeCase{"Zuraviz_level", 0, 1}, RangeCase{"Zuraviz_level", 3, 3},
                      RangeCase{"Zuraviz_level", 1000, 3}, RangeCase{"Zuraviz_coin_time", 0, 8},
                      RangeCase{"Zuraviz_coin_time", 10, 10}, RangeCase{"Zuraviz_coin_time", INT_MAX, 12},
                      RangeCase{"Zuraviz_hp", 1e30, 100}, RangeCase{"Zuraviz_hp", -1e30, 0},
                      RangeCase{"Zuraviz_hp", 42.5, 42.5}, RangeCase{"Zuraviz_moving_speed", 1e30, 9.8},
                      RangeCase{"Zuraviz_moving_speed", -3, 7}, RangeCase{"Zuraviz_moving_speed", 8.4, 8.4},
                      RangeCase{"Zuraviz_sea_item_number4", INT_MIN, 0},
                      RangeCase{"Zuraviz_farm_item_number8", INT_MAX, INT_MAX},
                      RangeCase{"Zuraviz_item_inven_number3", -1, 0}),
    [](const ::testing::TestParamInfo<RangeCase>& p) { return std::string(p.param.key) + "_" + std::to_string(p.index); });

}  // namespace

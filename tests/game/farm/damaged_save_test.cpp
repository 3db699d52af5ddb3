// Values only a damaged or hand-edited save holds, each with what it once did
// (an overflow, a wrong text, a wrong ending) and what the farm does now.
#include <climits>
#include <string>

#include "farm_fixture.h"
#include "game/farm/farm.h"
#include "game/state/player_save.h"

namespace farm_tests {
namespace {

using game::Zuraviz;

class DamagedSave : public FarmTest {
 protected:
  void set(const char* key, int v) { hg->store().set_int(key, v); }
  /// Remits `digits` at the ATM, through the warning if it opens, and lets 2.5 s pass.
  void remit(const std::string& digits) {
    type(digits);
    fm().send_money();
    if (game::UI_manager::currentState == game::UI_manager::UIstate::interest_warning) fm().repay_interest();
    hg->seconds(2.5);
  }
};

TEST_F(DamagedSave, TheLargestPurseTakesAHarvestWithoutWrapping) {
  set("Zuraviz_money", INT_MAX);  // once: a harvest made it -2,147,313,649
  set(game::keys::plot(3, game::plot_keys::is_money_on).c_str(), 1);
  start_farm();
  fm().farming_money(3);
  EXPECT_EQ(Zuraviz::money, INT_MAX);
  hg->frames(1);
  EXPECT_EQ(text("money_text"), "2,147,483,647");
}

TEST_F(DamagedSave, ThePoorestPurseSendsNothingAndEndsNoGame) {
  set("Zuraviz_money", INT_MIN);  // once: "Interest64724509", then the happy ending with the debt at 0
  start_farm();
  type("5");
  EXPECT_EQ(fm().sending_int, 0);
  fm().send_money();
  EXPECT_EQ(fm().interest_warning->text, "When the remittance amount is less than 100,000\n Interest300000The circle is attached.");
  fm().repay_interest();
  hg->seconds(2.5);
  EXPECT_EQ(hg->scene(), "farm");
  EXPECT_EQ(Zuraviz::money, 0);
  EXPECT_EQ(Zuraviz::debt, 10300000);
}

TEST_F(DamagedSave, TheLastPossibleDayStillEndsTheGame) {
  set("Zuraviz_day", INT_MAX);  // once: the day wrapped and the bad ending never came
  set("Zuraviz_money", 100000);
  start_farm();
  EXPECT_EQ(text("days_left_text"), "D-1");
  remit("100000");
  EXPECT_EQ(hg->scene(), "ending_bad");
  EXPECT_EQ(Zuraviz::day, 30);
}

TEST_F(DamagedSave, TheFirstPossibleDayIsTheFirstDay) {
  set("Zuraviz_day", INT_MIN);  // once: "D--2147483618"
  start_farm();
  EXPECT_EQ(text("days_left_text"), "D-30");
}

TEST_F(DamagedSave, AnAbsurdStaminaShowsFull) {
  hg->store().set_float("Zuraviz_hp", 1e30f);  // once: "-9223372036854775808"
  start_farm();
  EXPECT_EQ(text("hp_text"), "100");
}

TEST_F(DamagedSave, APlantingCounterAtItsMinimumStaysThere) {
  // once: the next plot load overflowed
  set(game::keys::plot(3, game::plot_keys::isFarming).c_str(), 1);
  set(game::keys::plot(3, game::plot_keys::remaining_time).c_str(), 10);
  set(game::keys::plot(3, game::plot_keys::opportunity).c_str(), INT_MIN);
  hg->store().set_string("lasttime", "2026-01-05 08:00:00");
  start_farm();
  auto& plot = *fm().farms.at(3);
  EXPECT_TRUE(plot.is_money_on);
  EXPECT_EQ(plot.farm_opportunity, INT_MIN);
}

}  // namespace
}  // namespace farm_tests

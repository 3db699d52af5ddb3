/*
 * Checks what the farm hub shows and what it stores: status texts, panels, nightfall, locks,
 * volumes, the slide between farm and beach, and the village buttons. Tests fill the store before
 * start_farm(), since the load copies it over the static state of Zuraviz and farm_manager; values
 * set on the statics afterwards reach the screen on the next frame. Panels, fades, slides and
 * button presses run over time on the virtual clock, so the checks are spaced by frames or
 * seconds. A scene change is first only pending, and some tests stop there to look at what was
 * saved.
 */
#include <string>

#include "engine/render/camera.h"
#include "engine/ui/slider.h"
#include "farm_fixture.h"
#include "game/farm/Cam_Manager.h"

namespace farm_tests {
namespace {

using game::UI_manager;
using game::Zuraviz;
using UIstate = UI_manager::UIstate;

TEST_F(FarmTest, NewGameFirstFrame) {
  // Setting the key here keeps start_farm() from skipping the introduction. The first frame
  // already stores 0, so a later launch finds a game in progress.
  hg->store().set_int("isNew", 1);
  start_farm();
  EXPECT_EQ(text("days_left_text"), "D-30");
  EXPECT_EQ(text("money_text"), "0");
  EXPECT_EQ(text("debt_text"), "10,000,000");
  EXPECT_EQ(text("hp_text"), "100");
  EXPECT_EQ(hg->store().get_int("isNew", 1), 0);
  EXPECT_TRUE(hg->shown("UI"));
  EXPECT_FALSE(hg->shown("Scrollbar_tuto"));
  EXPECT_FALSE(hg->shown("farm_night"));
  EXPECT_EQ(image("day_night_switch").sprite.name, "switch_day");
  EXPECT_EQ(hg->component<engine::SoundSource>("bgm").clip_name(), "BGM_farm");
  EXPECT_EQ(UI_manager::currentState, UIstate::None);
}

TEST_F(FarmTest, SelfClosingNoticeTakesItsBackdropSoNoTapIsSwallowed) {
  start_farm();
  auto& ui = hg->component<UI_manager>("UI_manager");
  // The last argument is the time in seconds after which the notice closes itself; the two waits
  // together, 2.2 s, pass it.
  ui.start_routine(ui.UI_On(UIstate::no_money, true, 2));
  hg->seconds(0.2);
  EXPECT_TRUE(hg->shown("panel_no_money"));
  EXPECT_TRUE(hg->shown("panel_backdrop"));
  hg->seconds(2.0);
  EXPECT_FALSE(hg->shown("panel_no_money"));
  EXPECT_FALSE(hg->shown("panel_backdrop"));
  // Closing by itself leaves currentState as it was, so the state alone does not tell whether a
  // panel is visible. Code that opens the next panel must not be held back by it.
  EXPECT_EQ(UI_manager::currentState, UIstate::no_money);
  // The very next tap reaches the farm.
  hg->tap("settings_button");
  hg->seconds(0.2);
  EXPECT_TRUE(hg->shown("panel_setting"));
}

TEST_F(FarmTest, TappingTheBackdropClosesThePanel) {
  start_farm();
  fm().setting();
  hg->seconds(0.2);
  // Beside the panel, on the dimmed farm.
  for (auto kind : {engine::Input::PointerEvent::Kind::down, engine::Input::PointerEvent::Kind::up}) {
    // A frame runs after each event, so the press and the release are handled one after the other,
    // as in a real tap.
    hg->engine().input().push_pointer(kind, {-600, -300});
    hg->frames(1);
  }
  EXPECT_FALSE(hg->shown("panel_backdrop"));
  EXPECT_FALSE(hg->shown("panel_setting"));
  // Unlike a notice that closes itself, a panel closed by the player also returns the state to
  // None.
  EXPECT_EQ(UI_manager::currentState, UIstate::None);
}

TEST_F(FarmTest, PanelPopsInToJustBelowFullSize) {
  start_farm();
  fm().setting();
  hg->seconds(0.1);
  EXPECT_TRUE(hg->shown("panel_setting"));
  hg->frames(6);
  EXPECT_FLOAT_EQ(hg->object("panel_setting").transform().local_scale.x, 0.99f);
  EXPECT_EQ(UI_manager::currentState, UIstate::setting);
}

TEST_F(FarmTest, BackKeyOpensTheQuitPanel) {
  start_farm();
  hg->press_key(engine::Key::escape);
  EXPECT_EQ(UI_manager::currentState, UIstate::ask_quit);
  hg->seconds(0.2);
  EXPECT_TRUE(hg->shown("panel_ask_quit"));
}

struct HeartCase {
  float hp;
  const char* shown;
  const char* heart;
};

class HeartTable : public FarmTest, public ::testing::WithParamInterface<HeartCase> {};

TEST_P(HeartTable, NumberAndHeartFollowStamina) {
  start_farm();
  // Set after the load, which would otherwise replace it with the stored stamina.
  Zuraviz::hp = GetParam().hp;
  hg->frames(1);
  EXPECT_EQ(text("hp_text"), GetParam().shown);
  EXPECT_EQ(image("stamina").sprite.name, GetParam().heart);
  // The stamina itself is raised back to 0, not just its text, as the row with -5 shows.
  EXPECT_GE(Zuraviz::hp, 0);
}

// The number is rounded up but the heart follows the exact stamina, so 89.2 reads "90" with
// heart80, while a true 90 gets heart100. Each heart's lower bound is included: 90, 70, 50, 30 and
// 10. Any stamina above 0 reads at least "1".
INSTANTIATE_TEST_SUITE_P(Farm, HeartTable,
                         ::testing::Values(HeartCase{100, "100", "heart100"}, HeartCase{90, "90", "heart100"},
                                           HeartCase{89.2f, "90", "heart80"}, HeartCase{70, "70", "heart80"},
                                           HeartCase{69.9f, "70", "heart60"}, HeartCase{50, "50", "heart60"},
                                           HeartCase{30, "30", "heart40"}, HeartCase{10, "10", "heart20"},
                                           HeartCase{9.5f, "10", "heart0"}, HeartCase{0.5f, "1", "heart0"},
                                           HeartCase{0, "0", "heart0"}, HeartCase{-5, "0", "heart0"}));

// The state, the music and the sea button change on the first frame, while the overlay takes about
// a second to fade in: nearly clear at first, half there after 0.5 s, full after 1.1 s.
TEST_F(FarmTest, NightFallsOnTheFirstFrameWithoutStamina) {
  hg->store().set_float("Zuraviz_hp", 0);
  start_farm();
  EXPECT_EQ(Zuraviz::todayState, Zuraviz::TodayState::night);
  EXPECT_TRUE(hg->shown("sea_button_inactive"));
  EXPECT_FALSE(hg->shown("sea_button"));
  EXPECT_EQ(hg->component<engine::SoundSource>("bgm").clip_name(), "BGM_farm_night");
  EXPECT_LT(image("farm_night").color.a, 0.1f);
  hg->seconds(0.5);
  EXPECT_NEAR(image("farm_night").color.a, 0.5f, 0.05f);
  hg->seconds(0.6);
  EXPECT_FLOAT_EQ(image("farm_night").color.a, 1);
  EXPECT_EQ(image("day_night_switch").sprite.name, "switch_night");
}

// Night needs stamina of exactly nothing; half a point, shown as "1", still counts as day.
TEST_F(FarmTest, StaminaLeftKeepsTheDay) {
  hg->store().set_float("Zuraviz_hp", 0.5f);
  start_farm();
  hg->seconds(1);
  EXPECT_EQ(Zuraviz::todayState, Zuraviz::TodayState::day);
  EXPECT_TRUE(hg->shown("sea_button"));
  EXPECT_FALSE(hg->shown("farm_night"));
}

TEST_F(FarmTest, RestoredNightShowsTheOverlayAtOnceAndDayReturnsAfterARemittance) {
  // Any stored value but 0 is night.
  hg->store().set_int("Zuraviz_todayState", 2);
  hg->store().set_float("Zuraviz_hp", 0);
  hg->store().set_int("Zuraviz_money", 100000);
  start_farm();
  EXPECT_EQ(Zuraviz::todayState, Zuraviz::TodayState::night);
  EXPECT_TRUE(hg->shown("farm_night"));
  // A night that was already stored is not faded in again, unlike one that falls during play.
  EXPECT_FLOAT_EQ(image("farm_night").color.a, 1);
  type("100000");
  fm().send_money();
  hg->frames(1);
  EXPECT_EQ(Zuraviz::todayState, Zuraviz::TodayState::day);
  EXPECT_EQ(hg->component<engine::SoundSource>("bgm").clip_name(), "BGM_farm");
  // State and music turn on the frame after the remittance, but the overlay needs time to go,
  // hence the wait.
  hg->seconds(1.7);
  EXPECT_FALSE(hg->shown("farm_night"));
  EXPECT_TRUE(hg->shown("sea_button"));
}

struct LockCase {
  int stored;
  bool repay_before, repay_after, sea_after;
};

class LockTable : public FarmTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockTable, StoredFlagRestoresBothLocksAndEverySaveClearsTheSeaKey) {
  const LockCase& c = GetParam();
  game::farm_manager::is_repay_locked = c.repay_before;
  // The sea lock starts as the opposite of the repay lock, so the rows storing 2 can show that
  // both were left alone.
  game::farm_manager::is_sea_locked = !c.repay_before;
  hg->store().set_int("is_repay_locked", c.stored);
  // A value no save writes: it must not influence the load, and the save below must replace it
  // with 0.
  hg->store().set_int("is_sea_locked", 5);
  start_farm();
  EXPECT_EQ(game::farm_manager::is_repay_locked, c.repay_after);
  EXPECT_EQ(game::farm_manager::is_sea_locked, c.sea_after);
  fm().go_market();
  EXPECT_EQ(hg->store().get_int("is_sea_locked", 5), 0);
  EXPECT_EQ(hg->store().get_int("is_repay_locked", 5), c.repay_after ? 1 : 0);
}

// Both locks come from the one repay key: 0 locks the sea and frees the repayment, 1 does the
// reverse, and any other value leaves the statics as they were. The first row also shows that the
// sea key is saved as 0 even while the sea is locked.
INSTANTIATE_TEST_SUITE_P(Farm, LockTable,
                         ::testing::Values(LockCase{0, true, false, true}, LockCase{1, false, true, false},
                                           LockCase{2, true, true, false}, LockCase{2, false, false, true}));

TEST_F(FarmTest, EmptyStoreLoadsTheStartingStateAndLeavingSavesIt) {
  // Leftovers of an earlier game in the statics; with no keys stored, the load must put the
  // defaults over them.
  Zuraviz::money = 777;
  Zuraviz::day = 9;
  start_farm();
  EXPECT_EQ(Zuraviz::money, 0);
  EXPECT_EQ(Zuraviz::debt, 10000000);
  EXPECT_EQ(Zuraviz::day, 0);
  EXPECT_FLOAT_EQ(Zuraviz::hp, 100);
  EXPECT_EQ(Zuraviz::todayState, Zuraviz::TodayState::day);
  EXPECT_FLOAT_EQ(hg->component<engine::Slider>("bgm_volume_slider").value, 1);
  hg->component<engine::Slider>("bgm_volume_slider").set_value(0.25f);
  fm().go_sea();
  EXPECT_EQ(hg->engine().pending_scene(), "sea");
  EXPECT_EQ(hg->store().get_int("Zuraviz_debt", 0), 10000000);
  EXPECT_FLOAT_EQ(hg->store().get_float("Bgm_volume", 1), 0.25f);
  // Each fallback is the opposite of the expected value, so a key that was not written fails the
  // check. Plot 3 is one of the always open plots and plot 0 is not.
  EXPECT_EQ(hg->store().get_int("farm3_is_farm_activated", 0), 1);
  EXPECT_EQ(hg->store().get_int("farm0_is_farm_activated", 1), 0);
  EXPECT_TRUE(hg->store().has_key("lasttime"));
}

TEST_F(FarmTest, VolumeSlidersReachTheSoundsWithinAFrame) {
  start_farm();
  hg->component<engine::Slider>("effect_volume_slider").set_value(0.3f);
  hg->component<engine::Slider>("bgm_volume_slider").set_value(0.6f);
  hg->frames(1);
  EXPECT_FLOAT_EQ(hg->component<engine::SoundSource>("num_pad").volume, 0.3f);
  EXPECT_FLOAT_EQ(hg->component<engine::SoundSource>("farm_money").volume, 0.3f);
  EXPECT_FLOAT_EQ(hg->component<engine::SoundSource>("bgm").volume, 0.6f);
}

// The statics are cleared at once, not at the next load, and the store is left marked as a new
// game with the old view forgotten. The title is still only pending here, which is why the UI has
// to be hidden already.
TEST_F(FarmTest, ResetClearsTheGameAndGoesToTheTitle) {
  hg->store().set_int("Zuraviz_money", 123456);
  hg->store().set_int("Zuraviz_day", 7);
  hg->store().set_int("camPos", 1);
  start_farm();
  fm().farm_reset();
  EXPECT_EQ(Zuraviz::money, 0);
  EXPECT_EQ(Zuraviz::day, 0);
  EXPECT_FALSE(hg->shown("UI"));
  EXPECT_EQ(hg->store().get_int("isNew", 0), 1);
  EXPECT_FALSE(hg->store().has_key("camPos"));
  EXPECT_EQ(hg->engine().pending_scene(), "start");
}

// ---- The farm and beach views ----

float camera_x(testing_support::HeadlessGame& g) { return g.object("Main Camera").transform().local_position.x; }
float switch_value(testing_support::HeadlessGame& g) { return g.component<engine::Scrollbar>("view_switch").value; }

// The two views are camera positions 1,280 apart, at x = -640 and x = 640, with the switch at 0
// and 1. The second start_farm() reloads the scene, because the stored view is applied on loading.
TEST_F(FarmTest, OpensOnTheStoredView) {
  start_farm();
  EXPECT_FLOAT_EQ(camera_x(*hg), -640);
  EXPECT_FLOAT_EQ(switch_value(*hg), 0);
  hg->store().set_int("camPos", 1);
  start_farm();
  EXPECT_FLOAT_EQ(camera_x(*hg), 640);
  EXPECT_FLOAT_EQ(hg->object("Main Camera").transform().local_position.z, -1000);
  EXPECT_FLOAT_EQ(switch_value(*hg), 1);
}

TEST_F(FarmTest, SwitchSlidesOnceAndStoresTheView) {
  start_farm();
  hg->tap("view_switch");
  // The view is stored at the tap, before the slide has moved anything, so leaving midway reopens
  // on the chosen side.
  EXPECT_EQ(hg->store().get_int("camPos", 0), 1);
  hg->frames(8);
  const float mid = switch_value(*hg);
  EXPECT_GT(mid, 0.1f);
  EXPECT_LT(mid, 1);
  EXPECT_GT(camera_x(*hg), -640);
  // A press during the slide only writes the key again.
  auto& cam = hg->component<game::Cam_Manager>("cam_manager");
  cam.switcher();
  EXPECT_EQ(cam.camPos, game::Cam_Manager::CamPos::beach);
  hg->seconds(0.3);
  EXPECT_FLOAT_EQ(camera_x(*hg), 640);
  EXPECT_FLOAT_EQ(switch_value(*hg), 1);
  // The camera has arrived, but isMoving gets more time to drop before it is checked. The way back
  // needs it cleared, since a press during a slide starts no new one.
  hg->seconds(0.3);
  EXPECT_FALSE(cam.isMoving);
  cam.switcher();
  hg->seconds(0.5);
  EXPECT_FLOAT_EQ(camera_x(*hg), -640);
  EXPECT_EQ(hg->store().get_int("camPos", 1), 0);
}

// The second call drops isMoving, yet the slide already running goes on to the beach. So isMoving
// being false does not prove that the camera stands still. The key stays absent because storing
// the view is the work of switcher(), not of go_beach_func().
TEST_F(FarmTest, SecondSlideRequestOnlyClearsTheFlag) {
  start_farm();
  auto& cam = hg->component<game::Cam_Manager>("cam_manager");
  cam.go_beach_func();
  hg->frames(3);
  cam.go_beach_func();
  EXPECT_FALSE(cam.isMoving);
  hg->seconds(0.4);
  EXPECT_FLOAT_EQ(camera_x(*hg), 640);
  EXPECT_FALSE(hg->store().has_key("camPos"));
}

// ---- Village buttons ----

TEST_F(FarmTest, StoreButtonShrinksThenLeavesOnRelease) {
  hg->store().set_int("camPos", 1);
  start_farm();
  fm().OnMarketPointerUp();
  hg->seconds(0.5);
  EXPECT_EQ(hg->scene(), "farm");  // a release alone does nothing
  // The press arms the button and shrinks it to 0.8; only a release after it leaves the farm, and
  // not at once. Three frames later the farm is still there, and 0.3 s more bring the store.
  fm().OnMarketPointerDown();
  hg->seconds(0.3);
  EXPECT_FLOAT_EQ(hg->object("market_button").transform().local_scale.x, 0.8f);
  fm().OnMarketPointerUp();
  hg->frames(3);
  EXPECT_EQ(hg->scene(), "farm");
  hg->seconds(0.3);
  EXPECT_EQ(hg->scene(), "store");
}

TEST_F(FarmTest, AtmReleaseOpensTheKeypadAtOnce) {
  hg->store().set_int("camPos", 1);
  start_farm();
  // No press comes first here: unlike the store button, the ATM acts on the release alone and
  // without delay, as it opens a panel and changes no scene.
  fm().OnRepayPointerUp();
  EXPECT_EQ(UI_manager::currentState, UIstate::repay);
  hg->tap("repay_button");
  EXPECT_EQ(UI_manager::currentState, UIstate::repay);
}

TEST_F(FarmTest, SeaSignTapGoesDiving) {
  hg->store().set_int("camPos", 1);
  start_farm();
  hg->tap("sea_button");
  // Long enough for the delayed scene change that follows the release.
  hg->seconds(0.4);
  EXPECT_EQ(hg->scene(), "sea");
}

}  // namespace
}  // namespace farm_tests

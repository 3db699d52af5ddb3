/*
 * Runs the farm scene: it loads the player's state when enabled, mirrors it into labels, sounds
 * and the day or night look on every frame, and saves it again when disabled. The keypad handlers
 * build one pending amount, which send_money() either remits or holds back behind an interest
 * warning that repay_interest() settles. Both paths change the money and debt first, then advance
 * the day, and end in finish_day(), which picks an ending and brings the day back. The player's
 * numbers live in the static Zuraviz state, so the handlers and routines here share them without
 * passing them along.
 */
#include "game/farm/farm_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/saturating.h"
#include "engine/core/weak.h"
#include "engine/save/pref_store.h"
#include "engine/ui/fade.h"
#include "game/farm/UI_manager.h"
#include "game/farm/amount_text.h"
#include "game/farm/day_cycle.h"
#include "game/farm/farm.h"
#include "game/farm/farm_feedback.h"
#include "game/farm/remittance.h"
#include "game/quest/quest_Data.h"
#include "game/state/sea_item.h"
#include "game/state/player_save.h"
#include "game/state/volume_settings.h"
#include "game/state/Zuraviz.h"

namespace game {

namespace {
using UIstate = UI_manager::UIstate;

constexpr int kActivationCost = 50000;
// Seconds the next_day sound waits, so that it follows the debt_sending sound started at the same
// moment.
constexpr double kNextDayDelay = 0.5;
constexpr double kNightSettle = 0.5;
constexpr double kOverlayFadeSeconds = 1;
constexpr double kOverlayLinger = 0.5;
// Seconds between curtain steps. The curtain takes ten steps, so the bad ending lasts about 1
// second and the happy one, at 0.2, about 2 seconds.
constexpr double kBadCurtainStep = 0.1;
constexpr double kHappyCurtainStep = 0.2;
constexpr float kCurtainAlphaStep = 0.1f;
// Compared with the name of the playing clip in update() to tell whether the day music is still
// on. It has to match the day clip's name, or the music will not change at nightfall.
constexpr const char* kDayClip = "BGM_farm";
/// A single remittance of at least these, made while daily quest 12 (resp. 21) is open, completes it.
constexpr int kQuest12Remittance = 500000;
constexpr int kQuest21Remittance = 800000;

// The scene's references may be left unset, so these helpers skip a null sound, text or image and
// the handlers need no checks of their own.
void play_once(engine::SoundSource* s) {
  if (s) s->play_once();
}
void set_text(engine::Text* t, std::string s) {
  if (t) t->text = std::move(s);
}
void set_alpha(engine::Image* img, float a) {
  if (img) img->color.a = a;
}

}  // namespace

// The strings are the names by which scene files reach these members, so renaming one here cuts
// the scene's link to it even though the code still compiles. The first entry shows that the name
// may differ from the member: "UI_manager" fills ui_manager. Routine handles and planting_slots
// are left out because they are made while the scene runs.
void farm_manager::describe(engine::TypeBuilder<farm_manager>& t) {
  t.field("UI_manager", &farm_manager::ui_manager)
      .field("UI", &farm_manager::UI)
      .field("day", &farm_manager::day)
      .field("money", &farm_manager::money)
      .field("debt", &farm_manager::debt)
      .field("debt_repay", &farm_manager::debt_repay)
      .field("money_repay", &farm_manager::money_repay)
      .field("sending_amount_repay", &farm_manager::sending_amount_repay)
      .field("entire_debt", &farm_manager::entire_debt)
      .field("interest", &farm_manager::interest)
      .field("payed", &farm_manager::payed)
      .field("balance", &farm_manager::balance)
      .field("today", &farm_manager::today)
      .field("interest_warning", &farm_manager::interest_warning)
      .field("activation_cost", &farm_manager::activation_cost)
      .field("sending_int", &farm_manager::sending_int)
      .field("sending_limit", &farm_manager::sending_limit)
      .field("sending_str", &farm_manager::sending_str)
      .field("bgm_volume", &farm_manager::bgm_volume)
      .field("effect_volume", &farm_manager::effect_volume)
      .field("bgm", &farm_manager::bgm)
      .field("button_click", &farm_manager::button_click)
      .field("popup_click", &farm_manager::popup_click)
      .field("expand_click", &farm_manager::expand_click)
      .field("request_denied", &farm_manager::request_denied)
      .field("get_money", &farm_manager::get_money)
      .field("trashing", &farm_manager::trashing)
      .field("next_day", &farm_manager::next_day)
      .field("debt_sending", &farm_manager::debt_sending)
      .field("num_pad", &farm_manager::num_pad)
      .field("icon_click", &farm_manager::icon_click)
      .field("item_click", &farm_manager::item_click)
      .field("farm_money", &farm_manager::farm_money)
      .field("farm_night_BGM", &farm_manager::farm_night_BGM)
      .field("farm_day_BGM", &farm_manager::farm_day_BGM)
      .field("farm_night", &farm_manager::farm_night)
      .field("repay_active", &farm_manager::repay_active)
      .field("sea_active", &farm_manager::sea_active)
      .field("sea_inactive", &farm_manager::sea_inactive)
      .field("market", &farm_manager::market)
      .field("Switch", &farm_manager::Switch)
      .field("Scrollbar_tuto", &farm_manager::Scrollbar_tuto)
      .field("feedback", &farm_manager::feedback)
      // The plots.
      .field("farms", &farm_manager::farms)
      .field("farmable_items", &farm_manager::farmable_items)
      .field("sea_item_parent", &farm_manager::sea_item_parent)
      .field("item_count", &farm_manager::item_count)
      .field("name_info", &farm_manager::name_info)
      .field("time_info", &farm_manager::time_info)
      .field("chosen_item", &farm_manager::chosen_item)
      .field("chosen_farm", &farm_manager::chosen_farm)
      .field("trash_farm_num", &farm_manager::trash_farm_num)
      .field("is_chosen", &farm_manager::is_chosen)
      // Day cycle and remittance.
      .op("today_work", &farm_manager::today_work)
      .op("repay", &farm_manager::repay)
      .op("number_pad", &farm_manager::number_pad)
      .op("backspace", &farm_manager::backspace)
      .op("repay_clear", &farm_manager::repay_clear)
      .op("send_money", &farm_manager::send_money)
      .op("repay_interest", &farm_manager::repay_interest)
      .op("setting", &farm_manager::setting)
      .op("SwitchSoundFX", &farm_manager::SwitchSoundFX)
      .op("restart_bttn", &farm_manager::restart_bttn)
      .op("farm_reset", &farm_manager::farm_reset)
      .op("ask_quit", &farm_manager::ask_quit)
      .op("game_quit", &farm_manager::game_quit)
      .op("button_sound", &farm_manager::button_sound)
      .op("go_sea", &farm_manager::go_sea)
      .op("go_market", &farm_manager::go_market)
      .op("data_load", &farm_manager::data_load)
      .op("data_save", &farm_manager::data_save)
      // Village buttons.
      .op("OnSeaPointerDown", &farm_manager::OnSeaPointerDown)
      .op("OnSeaPointerUp", &farm_manager::OnSeaPointerUp)
      .op("OnRepayPointerDown", &farm_manager::OnRepayPointerDown)
      .op("OnRepayPointerUp", &farm_manager::OnRepayPointerUp)
      .op("OnMarketPointerDown", &farm_manager::OnMarketPointerDown)
      .op("OnMarketPointerUp", &farm_manager::OnMarketPointerUp)
      // The plots.
      .op("show_farmable_item", &farm_manager::show_farmable_item)
      .op("choose_item", &farm_manager::choose_item)
      .op("start_farming", &farm_manager::start_farming)
      .op("farming_info", &farm_manager::farming_info)
      .op("Ask_trash", &farm_manager::Ask_trash)
      .op("trash_farm", &farm_manager::trash_farm)
      .op("Ask_expand_farm", &farm_manager::Ask_expand_farm)
      .op("Activate_farm", &farm_manager::Activate_farm)
      .op("farming_money", &farm_manager::farming_money);
}

// ---- Scene start and the farm load/save ----

void farm_manager::on_enable() {
  // The records first: the plots' loads look their crops up in this list.
  // It points into this scene, so it empties when the scene goes.
  scene().track_static(sea_items);
  // Starts from a full list of nulls, so the index of a record is its resource number and a scene
  // without sea_item_parent still has a list of the right length.
  sea_items.assign(Zuraviz::kResourceCount, nullptr);
  if (sea_item_parent) {
    for (std::size_t k = 0; k < sea_items.size(); ++k) sea_items[k] = sea_item_parent->child(k);
  }
  data_load();
}

// Covers the ways of leaving the scene that do not save by themselves. It writes whatever is in
// memory, so a reset has to clean the memory as well as the store.
void farm_manager::on_disable() { data_save(); }

void farm_manager::start() {
  engine::PrefStore& store = engine().prefs();
  // A missing key reads as 1, so an empty store counts as a new game.
  const int is_new = store.get_int(keys::is_new, 1);
  engine::set_shown(Scrollbar_tuto, false);
  if (is_new == 1) {
    engine::set_shown(UI, true);
    engine().call_on_object("quest_Data", "quest_Data.newStart");
  }
  // These replace whatever the scene file gave the same fields, so the cost and the limit are
  // changed through the constants, not in the scene.
  activation_cost = kActivationCost;
  sending_int = 0;
  sending_limit = kSendingLimit;
  sending_str = "0";
  set_text(sending_amount_repay, "0");
  fill_planting_list();
  if (ui_manager) ui_manager->AllUIoff();
  // The state can already be night when the scene starts, for example on coming back from another
  // scene. The overlay is then put up at full strength at once, without the fade that GoNight()
  // plays.
  if (Zuraviz::todayState == Zuraviz::TodayState::night) {
    if (farm_night) {
      farm_night->color = {1, 1, 1, 1};
      engine::set_shown(farm_night, true);
    }
    if (Switch) Switch->set_sprite("switch_night");
  } else {
    if (Switch) Switch->set_sprite("switch_day");
    engine::set_shown(farm_night, false);
  }
  // A game is now in progress (nothing reads the key in between, so one write does).
  store_is_new(store, false);
}

// Restores the player's state and the sliders only; the plots load their own records. The lock
// flags go in with their present values and are copied back after the load.
void farm_manager::data_load() {
  LockFlags locks{is_repay_locked, is_sea_locked};
  load_player_state(engine().prefs(), locks);
  is_repay_locked = locks.is_repay_locked;
  is_sea_locked = locks.is_sea_locked;
  const Volumes volumes = stored_volumes(engine().prefs());
  if (bgm_volume) bgm_volume->set_value(volumes.music);
  if (effect_volume) effect_volume->set_value(volumes.effects);
}

// Writes the player's state, the volumes and the plots, then flushes once at the end so that a
// single flush covers them all.
void farm_manager::data_save() {
  engine::PrefStore& store = engine().prefs();
  save_player_state(store, engine().clock(), LockFlags{is_repay_locked, is_sea_locked});
  store_volumes(store, slider_volumes());
  // Plots are numbered by their place in the list, the same numbers the plot save uses.
  for (std::size_t i = 0; i < farms.size(); ++i) {
    // A null plot is skipped but still uses up its number, so the plots after it keep their keys.
    // Reordering the list would hand saved crops to other plots.
    if (const farm* p = farms[i]) save_plot(store, static_cast<int>(i), p->saved_record());
  }
  store.flush();
}

// ---- Each frame ----

void farm_manager::update(float) {
  // The label counts down the days left: with a limit of 30 on day 4 it reads "D-26".
  set_text(day, "D-" + std::to_string(engine::saturating_sub(Zuraviz::limit_day, Zuraviz::day)));
  set_text(money, grouped(Zuraviz::money));
  set_text(debt, grouped(Zuraviz::debt));
  if (engine().input().key_released(engine::Key::escape) && ui_manager) {
    ui_manager->open(UIstate::ask_quit);
  }
  // The volumes are taken from the sliders on each frame, so moving a slider is heard at once
  // without a change handler.
  effect_sound_ctrl();
  bgm_sound_ctrl();
  if (Zuraviz::hp <= 0) {
    engine::set_shown(sea_inactive, true);
    engine::set_shown(sea_active, false);
    // Using up hp is what brings the night. GoNight() sets the state to night as its first act,
    // which keeps later frames from starting it again.
    if (Zuraviz::todayState == Zuraviz::TodayState::day) start_routine(GoNight());
    // The music changes only while the day clip is on. Without the name check the night clip would
    // be restarted on each frame spent at zero hp.
    if (bgm && bgm->clip_name() == kDayClip) {
      bgm->set_clip(farm_night_BGM.name);
      bgm->play();
    }
  } else {
    engine::set_shown(sea_active, true);
    engine::set_shown(sea_inactive, false);
  }
  if (Switch) Switch->set_sprite(Zuraviz::todayState == Zuraviz::TodayState::night ? "switch_night" : "switch_day");
}

// Serves both the sound controls and the save, so what is heard is what gets stored. A missing
// slider counts as the default volume.
Volumes farm_manager::slider_volumes() const {
  return {bgm_volume ? bgm_volume->value : defaults::volume, effect_volume ? effect_volume->value : defaults::volume};
}

void farm_manager::effect_sound_ctrl() {
  set_volume(slider_volumes().effects, {popup_click, expand_click, request_denied, get_money, trashing, next_day,
                                        debt_sending, num_pad, button_click, icon_click, item_click, farm_money});
}

void farm_manager::bgm_sound_ctrl() { set_volume(slider_volumes().music, {bgm}); }

// ---- Day and night ----

engine::Routine farm_manager::GoNight() {
  Zuraviz::todayState = Zuraviz::TodayState::night;
  // The fade runs as a routine of its own, beside the wait that follows, so it takes its full
  // second although this routine ends after half of one.
  start_routine(fadein(farm_night));
  co_await engine::wait_seconds(kNightSettle);
}

engine::Routine farm_manager::GoDay() {
  // This holds only if hp is above zero by the next update(); otherwise that frame turns the state
  // back to night.
  Zuraviz::todayState = Zuraviz::TodayState::day;
  if (bgm) {
    bgm->set_clip(farm_day_BGM.name);
    bgm->play();
  }
  start_routine(fadeout(farm_night));
  co_await engine::wait_seconds(0);
}

engine::Routine farm_manager::fadein(engine::Image* img) {
  if (!img) co_return;
  // Hidden while the alpha is set to zero and shown only afterwards, so the overlay does not flash
  // at the strength it had before.
  engine::set_shown(img, false);
  set_alpha(img, 0);
  engine::set_shown(img, true);
  co_await engine::fade(img, engine::Fade::smooth(0, 1, kOverlayFadeSeconds));
}

engine::Routine farm_manager::fadeout(engine::Image* img) {
  if (!img) co_return;
  // Begins at full strength whatever the overlay looked like, so a remittance made by day also
  // shows a night clearing away.
  set_alpha(img, 1);
  engine::set_shown(img, true);
  // The image may be destroyed with its scene during the waits below, so it is reached through a
  // weak reference once they are over.
  const engine::Weak<engine::Image> overlay = img;
  co_await engine::fade(img, engine::Fade::smooth(1, 0, kOverlayFadeSeconds));
  co_await engine::wait_seconds(kOverlayLinger);
  // The alpha goes back to 1 in the same step that hides the image. The overlay is left opaque but
  // unseen, about 1.5 seconds after the fade began.
  set_alpha(overlay.get(), 1);
  engine::set_shown(overlay.get(), false);
}

// ---- Today-work summary ----

void farm_manager::today_work() {
  play_once(icon_click);
  if (!ui_manager) return;
  ui_manager->AllUIoff();
  set_text(entire_debt, grouped(Zuraviz::debt));
  set_text(interest, grouped(Zuraviz::interest));
  set_text(payed, grouped(Zuraviz::payed));
  set_text(balance, grouped(Zuraviz::debt));
  set_text(today, std::to_string(Zuraviz::day));
  ui_manager->open(UIstate::today_work);
}

// ---- ATM keypad ----

void farm_manager::repay() {
  play_once(icon_click);
  if (ui_manager) {
    ui_manager->AllUIoff();
    ui_manager->open(UIstate::repay);
  }
  // The keypad's debt and money are written once on opening, unlike the main labels, which
  // update() refreshes on each frame.
  set_text(debt_repay, grouped(Zuraviz::debt));
  set_text(money_repay, grouped(Zuraviz::money));
  // The pending amount is kept as a number and as text, and the two must change together. Opening
  // the keypad drops an amount left over from an earlier visit.
  sending_int = 0;
  sending_str = "0";
  set_text(sending_amount_repay, "0");
}

void farm_manager::show_sending_amount() { set_text(sending_amount_repay, grouped(sending_int)); }

void farm_manager::number_pad(const std::string& s) {
  play_once(num_pad);
  // The present money and debt go in with the key, because the amount is worked out against both.
  // The result replaces the number and the text together.
  const KeypadAmount typed = type_on_keypad(sending_str, s, Zuraviz::money, Zuraviz::debt);
  sending_int = typed.sending_int;
  sending_str = typed.sending_str;
  show_sending_amount();
}

void farm_manager::backspace() {
  play_once(num_pad);
  // Works from the number alone and takes the new text from the result, so the two agree again
  // even if they had drifted apart.
  const KeypadAmount left = backspace_on_keypad(sending_int);
  sending_int = left.sending_int;
  sending_str = left.sending_str;
  show_sending_amount();
}

void farm_manager::repay_clear() {
  play_once(num_pad);
  sending_int = 0;
  sending_str.clear();
  set_text(sending_amount_repay, "0");
}

// ---- Remittance ----

void farm_manager::send_money() {
  if (ui_manager) ui_manager->AllUIoff();
  // Nothing has been changed when the warning opens. The amount stays in sending_int, where
  // repay_interest() finds it if the player goes ahead, and closing the warning costs nothing.
  if (needs_interest_warning(sending_int, sending_limit, Zuraviz::debt)) {
    play_once(button_click);
    set_text(interest_warning, interest_warning_text(Zuraviz::debt, sending_int));
    if (ui_manager) ui_manager->open(UIstate::interest_warning);
    return;
  }
  play_once(debt_sending);
  if (next_day) next_day->play_delayed(kNextDayDelay);
  engine::PrefStore& store = engine().prefs();
  // The two quests are tested separately, so one sending of 800,000 with both open completes both,
  // while 600,000 completes only quest 12.
  if (quest_Data::daily_open(12) && sending_int >= kQuest12Remittance) store.set_int(keys::quest12, 1);
  if (quest_Data::daily_open(21) && sending_int >= kQuest21Remittance) store.set_int(keys::quest21, 1);
  // The remittance comes before the day's advance, and both before the feedback and finish_day(),
  // which expect the new debt and the new day.
  remit(sending_int);
  advance_day(store);
  is_sea_locked = false;
  is_repay_locked = true;
  store_repay_locked(store, is_repay_locked);
  // No interest is charged on this path, so the banner gets 0.
  if (feedback) feedback->remitted(sending_int, 0);
  finish_day();
}

void farm_manager::repay_interest() {
  play_once(debt_sending);
  // What the sending leaves of the debt, before the interest on it.
  const long long left = std::max(0LL, static_cast<long long>(Zuraviz::debt) - sending_int);
  remit_with_interest(sending_int);
  advance_day(engine().prefs());
  if (ui_manager) ui_manager->AllUIoff();
  // The lock key is written by the next farm save, not here.
  is_sea_locked = false;
  is_repay_locked = true;
  if (feedback) feedback->remitted(sending_int, Zuraviz::debt - left);
  finish_day();
}

// Changes neither money nor debt nor day itself; both callers must have done so already, because
// the ending is judged on the new values. GoDay() starts even when an ending was chosen, and runs
// beside the curtain.
void farm_manager::finish_day() {
  switch (ending_after_remittance(Zuraviz::day, Zuraviz::limit_day, Zuraviz::debt)) {
    case Ending::bad:
      start_routine(bad_ending());
      break;
    case Ending::happy:
      start_routine(happy_ending());
      break;
    case Ending::none:
      break;
  }
  // No ad bridge in the scene: the request is skipped.
  if (ad_after_remittance(Zuraviz::day)) engine().call_on_object("google_ads", "GoogleAdsManager.AdsShow");
  start_routine(GoDay());
}

// ---- Endings ----

engine::Routine farm_manager::bad_ending() { return ending(kBadCurtainStep, "ending_bad"); }
engine::Routine farm_manager::happy_ending() { return ending(kHappyCurtainStep, "ending_happy"); }

// The scene name is taken by value because the routine outlives the call that started it; a
// reference could dangle by the time the scene is loaded.
engine::Routine farm_manager::ending(double step_wait, std::string scene_name) {
  // Over in the store before the curtain's first frame: closed now, the game never comes back.
  store_game_over(engine().prefs());
  engine::set_shown(UI, false);
  engine::Image* curtain = nullptr;
  if (ui_manager) {
    ui_manager->open(UIstate::ending);
    // The panels are indexed by their state's number, so the order of UIs must follow the enum. If
    // the entry is missing the waits still run and the scene still changes, only without a
    // curtain.
    const auto index = static_cast<std::size_t>(UIstate::ending);
    if (index < ui_manager->UIs.size()) curtain = ui_manager->UIs[index];
  }
  if (curtain) curtain->color = {1, 1, 1, 0};
  // Summed in single precision: the tenth step lands just above 1.
  float a = 0;
  while (true) {
    // Drawn before the wait, so the curtain is seen at 0, 0.1 and so on up to about 0.9, and the
    // scene changes in place of the last step.
    if (curtain) curtain->color = {1, 1, 1, a};
    co_await engine::wait_seconds(step_wait);
    a += kCurtainAlphaStep;
    if (a > 1) {
      engine().load_scene(scene_name);
      co_return;
    }
  }
}

// ---- Settings, restart, quit ----

void farm_manager::setting() {
  play_once(icon_click);
  if (ui_manager) ui_manager->open(UIstate::setting);
}

void farm_manager::SwitchSoundFX() {
  // A click still sounding is left to finish, so quick repeated switching does not pile up sounds.
  if (icon_click && !icon_click->is_playing()) icon_click->play_once();
}

void farm_manager::restart_bttn() {
  play_once(button_click);
  if (ui_manager) ui_manager->open(UIstate::restart);
}

void farm_manager::farm_reset() {
  play_once(button_click);
  Zuraviz::todayState = Zuraviz::TodayState::day;
  // Order matters here. The store is emptied first, then the plots are reset and data_load() reads
  // the empty store back into memory, so that the save made on disable does not bring the old game
  // back.
  engine().prefs().delete_all();
  for (farm* p : farms) {
    if (p) p->farmReset();
  }
  engine::set_shown(UI, false);
  data_load();
  // Written after delete_all(), which would otherwise remove it.
  store_is_new(engine().prefs(), true);
  engine().load_scene("start");
}

void farm_manager::ask_quit() {
  play_once(button_click);
  if (ui_manager) ui_manager->open(UIstate::ask_quit);
}

void farm_manager::game_quit() {
  play_once(button_click);
  data_save();
  engine().quit();
}

void farm_manager::button_sound() { play_once(button_click); }

void farm_manager::go_sea() {
  // Saved before the scene change is requested, so the next scene finds the current state in the
  // store.
  data_save();
  engine().load_scene("sea");
}

void farm_manager::go_market() {
  data_save();
  play_once(icon_click);
  engine().load_scene("store");
}

}  // namespace game

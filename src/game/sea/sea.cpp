/*
 * Runs one dive from the start button to the scene change back to the farm. Most of it hangs on
 * the block_touch overlay: start shows it, the start effect hides it, panels raise it again, and
 * update drains stamina only while it is down. Stamina at or below zero leads to the time_over
 * countdown, which the stamina item resets and which otherwise ends in load_farm. Effects that
 * take time are routines that share the same widgets and flags. Both ways out pass through
 * load_farm, which copies the player's state to the store before fade_out loads the farm.
 */
#include "game/sea/sea.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/placement.h"
#include "engine/save/pref_store.h"
#include "engine/ui/frame.h"
#include "game/farm/farm_manager.h"
#include "game/state/player_save.h"
#include "game/state/volume_settings.h"

namespace game {

namespace {

constexpr float kTimeOverSeconds = 10;
constexpr float kStaminaItemGain = 10;
constexpr double kDoubleSeconds = 10;
constexpr double kTriangleBlink = 0.3;
constexpr float kStartGrowTo = 1.7f;
constexpr float kStartGrowSeconds = 1.2f;
constexpr float kStartShrinkSeconds = 0.2f;
constexpr double kGoDelay = 0.1;
// The return fade: from at least 0.75 to 0.85 in half a second.
constexpr float kFadeFrom = 0.75f;
constexpr float kFadeTo = 0.85f;
constexpr float kFadeSeconds = 0.5f;
// Near the sea's sides the gauge above the diver is pulled back on screen.
constexpr float kGaugeLeftEdge = -415;
constexpr float kGaugeRightEdge = 475;
constexpr float kGaugeUnitsPerLocal = 100;
constexpr engine::Vec2 kGaugeRest{0, 0.85f};
constexpr float kGaugeZ = -1;
// The depth marker maps the diver's world y onto the gauge picture.
constexpr float kMarkerX = 3;
constexpr float kMarkerPerUnit = 0.182f;
constexpr float kMarkerOffset = -131.04f;
// Sunlight: its alpha follows the world y of the view's bottom-left corner.
constexpr double kSunSlope = 0.000445;
constexpr double kSunBase = 0.312;
constexpr double kSunSlopeDouble = 0.00024306;
constexpr double kSunBaseDouble = 0.65;
constexpr const char* kIsDouble = "isDouble";

void play(engine::SoundSource* s) {
  if (s) s->play_once();
}
void set_text(engine::Text* t, std::string s) {
  if (t) t->text = std::move(s);
}
/// Counts are shown as stored, except that a damaged negative count shows as 0.
std::string count_text(int n) { return std::to_string(std::max(0, n)); }

}  // namespace

// Lists the members a scene can wire and the methods its controls can call by name. Values the
// code works out for itself, such as item_num, level, pos and going_farm, are left out.
void sea::describe(engine::TypeBuilder<sea>& t) {
  t.field("countdown", &sea::countdown)
      .field("return_to_farms_ui", &sea::return_to_farms_ui)
      .field("show_mesh_ui", &sea::show_mesh_ui)
      .field("timeover_return_ui", &sea::timeover_return_ui)
      .field("block_touch", &sea::block_touch)
      .field("start_button", &sea::start_button)
      .field("item_button_lock", &sea::item_button_lock)
      .field("block_start", &sea::block_start)
      .field("text_window", &sea::text_window)
      .field("next_triangle", &sea::next_triangle)
      .field("depth_arr", &sea::depth_arr)
      .field("depth", &sea::depth)
      .field("location", &sea::location)
      .field("countdown_text", &sea::countdown_text)
      .field("hp_num_text", &sea::hp_num_text)
      .field("items_got", &sea::items_got)
      .field("item_num_text", &sea::item_num_text)
      .field("sunlight_render", &sea::sunlight_render)
      .field("zuraviz", &sea::zuraviz)
      .field("gagebar", &sea::gagebar)
      .field("tutorial_parent", &sea::tutorial_parent)
      .field("tutorials", &sea::tutorials)
      .field("sunlight", &sea::sunlight)
      .field("main_camera", &sea::main_camera)
      .field("bgm", &sea::bgm)
      .field("icon_click", &sea::icon_click)
      .field("button_click", &sea::button_click)
      .field("ready", &sea::ready)
      .field("go", &sea::go)
      .field("double_sound", &sea::double_sound)
      .field("hp_sound", &sea::hp_sound)
      .op("sea_start", &sea::sea_start)
      .op("return_to_farms", &sea::return_to_farms)
      .op("return_to_farms_yes", &sea::return_to_farms_yes)
      .op("return_to_farms_no", &sea::return_to_farms_no)
      .op("use_hp_item", &sea::use_hp_item)
      .op("show_mesh", &sea::show_mesh)
      .op("close_mesh", &sea::close_mesh)
      .op("item_double", &sea::item_double)
      .op("next_tutorial", &sea::next_tutorial)
      .op("last_tutorial", &sea::last_tutorial)
      .op("load_farm", &sea::load_farm)
      .op("OnDisabled", &sea::OnDisabled);
}

bool sea::paused() const { return engine::is_shown(block_touch); }

void sea::awake() {
  // The farm load always sets a speed; before any load the statics hold none.
  if (Zuraviz::moving_speed == 0 && Zuraviz::level == 0) {
    LockFlags locks{farm_manager::is_repay_locked, farm_manager::is_sea_locked};
    load_player_state(engine().prefs(), locks);
  }
}

void sea::start() {
  auto& store = engine().prefs();
  // A store without this key answers 1, so a player who has never dived gets the tutorial. The key
  // is cleared as soon as the tutorial is shown, not when it is finished.
  if (store.get_int(keys::is_sea_new, 1) == 1) {
    engine::set_shown(tutorial_parent, true);
    engine::set_shown(start_button, false);
    store.set_int(keys::is_sea_new, 0);
  } else {
    engine::set_shown(tutorial_parent, false);
    engine::set_shown(start_button, true);
  }
  // The dive begins paused, so stamina does not drain during the tutorial or while the start
  // button waits to be pressed.
  engine::set_shown(block_touch, true);
  for (engine::Image* panel : {return_to_farms_ui, show_mesh_ui, timeover_return_ui, item_button_lock, block_start}) {
    engine::set_shown(panel, false);
  }
  start_routine(triangle_effect());
  countdown = kTimeOverSeconds;
  level = Zuraviz::level;
  item_num.fill(0);
  const Volumes volumes = stored_volumes(store);
  set_volume(volumes.music, {bgm});
  set_volume(volumes.effects, {icon_click, button_click, ready, go, double_sound, hp_sound});
  // A damaged stored level still shows one of the three gauges.
  if (depth) depth->sprite = depth_arr[static_cast<std::size_t>(std::clamp(Zuraviz::level, 1, 3) - 1)];
  // This flag is static and outlives the scene, so a doubling cut short by the end of one dive
  // could otherwise carry over into the next.
  is_double = false;
  going_farm = false;
}

void sea::update(float dt) {
  sunlight_transparency_change();
  if (!paused()) Zuraviz::hp -= dt;
  // Runs every frame while stamina is used up. The first such frame raises the overlay, which
  // stops the drain above and leaves hp at or just below zero. The leaving_ test is needed because
  // hp stays there during the fade, and load_farm would otherwise be called again each frame.
  if (Zuraviz::hp <= 0 && !leaving_) time_over(dt);
  if (zuraviz) {
    const engine::Vec2 diver = engine::world_position(*zuraviz);
    if (gagebar) {
      float x = 0;
      // Between the two edges the offset stays 0. At diver x = -465 it is (-415 + 465) / 100 =
      // 0.5, and at x = 525 it is (475 - 525) / 100 = -0.5, so the gauge always shifts back
      // towards the middle.
      if (diver.x < kGaugeLeftEdge) x = (kGaugeLeftEdge - diver.x) / kGaugeUnitsPerLocal;
      if (diver.x > kGaugeRightEdge) x = (kGaugeRightEdge - diver.x) / kGaugeUnitsPerLocal;
      gagebar->transform().local_position = {x, kGaugeRest.y, kGaugeZ};
    }
    // World y = 720 puts the marker at 720 * 0.182 - 131.04 = 0, and y = 0 puts it at -131.04.
    if (location) location->game_object().transform().local_position = {kMarkerX, diver.y * kMarkerPerUnit + kMarkerOffset, 0};
  }
}

void sea::sunlight_transparency_change() {
  if (!main_camera) return;
  const engine::Vec2 centre = engine::world_position(main_camera->game_object());
  // The camera's size is taken as half the height of the view, so the half width follows from the
  // frame's aspect ratio. The casts keep that ratio fractional.
  const float half_height = main_camera->size;
  const float half_width = half_height * static_cast<float>(engine::kFrameWidth) / static_cast<float>(engine::kFrameHeight);
  pos = {centre.x - half_width, centre.y - half_height, 0};
  const double y = pos.y;
  // At y = -700 the normal line gives about 0.0005, so the light is all but gone, while the
  // doubled line still gives about 0.48. The doubled light starts brighter and fades more slowly
  // with depth.
  const double alpha = is_double ? y * kSunSlopeDouble + kSunBaseDouble : y * kSunSlope + kSunBase;
  if (sunlight_render) sunlight_render->color = {1, 1, 1, static_cast<float>(alpha)};
}

void sea::time_over(float dt) {
  engine::set_shown(block_touch, true);
  engine::set_shown(timeover_return_ui, true);
  const int items = Zuraviz::item_inven[Zuraviz::stamina_item];
  engine::set_shown(item_button_lock, items < 1);
  countdown -= dt;
  // Rounding up shows 9.4 seconds as 10 and 0.2 as 1, so 0 appears only when no time remains.
  set_text(countdown_text, std::to_string(static_cast<int>(std::ceil(countdown))));
  set_text(hp_num_text, count_text(items));
  if (countdown <= 0) {
    countdown = 0;
    engine::set_shown(timeover_return_ui, false);
    engine().prefs().flush();
    load_farm();
  }
}

void sea::use_hp_item() {
  // Refused once the dive is leaving, and without an item whatever the button shows.
  if (going_farm || leaving_) return;
  int& items = Zuraviz::item_inven[Zuraviz::stamina_item];
  if (items < 1) return;
  play(hp_sound);
  items -= 1;
  engine::set_shown(block_touch, false);
  // Added to what is left rather than assigned: a diver at -0.02 continues with 9.98.
  Zuraviz::hp += kStaminaItemGain;
  // Refilled here so that the next time-over starts from the full ten seconds and not from where
  // this one was interrupted.
  countdown = kTimeOverSeconds;
  engine::set_shown(timeover_return_ui, false);
}

void sea::item_double() {
  int& items = Zuraviz::item_inven[Zuraviz::double_item];
  if (items < 1) return;
  items -= 1;
  start_routine(start_double());
}

engine::Routine sea::start_double() {
  play(double_sound);
  auto* anim = sunlight ? sunlight->get_component<engine::Animator>() : nullptr;
  if (anim) anim->set_bool(kIsDouble, true);
  // sea_catch reads this flag at the moment it counts a catch, so only catches made before it
  // falls again count twice.
  is_double = true;
  // The pausable wait measures diving time: if a panel opens after 4 seconds, the remaining 6 are
  // still there when it closes.
  co_await wait(static_cast<float>(kDoubleSeconds));
  is_double = false;
  if (anim) anim->set_bool(kIsDouble, false);
}

// Waits for the delay while leaving out the time the overlay is shown. The condition captures
// this, so the component must outlive the routines that wait on it.
engine::Routine sea::wait(float delay) {
  return engine::wait_unpaused(delay, [this] { return paused(); });
}

void sea::show_mesh() {
  play(button_click);
  engine::set_shown(show_mesh_ui, true);
  engine::set_shown(block_touch, true);
  // item_num holds this dive's catch alone: start zeroes it and sea_catch adds to it, whereas
  // Zuraviz::sea_item_number keeps the player's totals. A kind not caught yet has its picture
  // hidden.
  for (std::size_t i = 0; i < item_num.size(); ++i) {
    set_text(item_num_text[i], std::to_string(item_num[i]));
    engine::set_shown(items_got[i], item_num[i] > 0);
  }
}

void sea::close_mesh() {
  // Without this check, a close call with no bag open would lower the overlay under another panel
  // and let stamina drain behind it.
  if (!engine::is_shown(show_mesh_ui)) return;
  engine::set_shown(show_mesh_ui, false);
  engine::set_shown(block_touch, false);
}

void sea::return_to_farms() {
  play(icon_click);
  engine::set_shown(return_to_farms_ui, true);
  engine::set_shown(block_touch, true);
}

void sea::return_to_farms_no() {
  engine::set_shown(return_to_farms_ui, false);
  engine::set_shown(block_touch, false);
}

void sea::return_to_farms_yes() {
  if (leaving_) return;
  // From here on use_hp_item refuses to act, so it cannot lower the overlay while the dive is
  // ending.
  going_farm = true;
  engine::set_shown(return_to_farms_ui, false);
  farm_manager::is_sea_locked = true;
  farm_manager::is_repay_locked = false;
  engine().prefs().set_int(keys::is_repay_locked, 0);
  engine().prefs().flush();
  load_farm();
}

// Copies the player's static state into the store, one key per resource kind and per item slot
// plus money and hp. Values go in as they stand, so hp may be zero or negative after a time-over.
// Calling it twice is harmless, since it only rewrites current values.
void sea::write_dive_state() {
  auto& store = engine().prefs();
  for (int k = 0; k < Zuraviz::kResourceCount; ++k) {
    store.set_int(keys::sea_item_number(k), Zuraviz::sea_item_number[static_cast<std::size_t>(k)]);
  }
  store.set_int(keys::money, Zuraviz::money);
  store.set_float(keys::hp, Zuraviz::hp);
  for (int s = 0; s < Zuraviz::kItemSlots; ++s) {
    store.set_int(keys::item_inven_number(s), Zuraviz::item_inven[static_cast<std::size_t>(s)]);
  }
}

void sea::load_farm() {
  write_dive_state();
  // Set before the fade begins, so update no longer runs the countdown and a late confirmation or
  // stamina item is ignored.
  leaving_ = true;
  start_routine(fade_out());
}

void sea::OnDisabled() { write_dive_state(); }

engine::Routine sea::fade_out() {
  engine::Color c = block_touch ? block_touch->color : engine::Color{0, 0, 0, kFadeTo};
  float timer = 0;
  // The overlay's current alpha decides whether there is a fade at all: with no overlay, or one
  // already at 0.85, the farm loads at once. Otherwise alpha follows elapsed time, so after 0.25
  // seconds it is 0.75 + 0.1 * 0.5 = 0.80.
  while (c.a < kFadeTo) {
    timer += engine().delta_time() / kFadeSeconds;
    c.a = kFadeFrom + (kFadeTo - kFadeFrom) * engine::clamp01(timer);
    if (block_touch) block_touch->color = c;
    co_await engine::next_frame();
  }
  engine().load_scene("farm");
}

void sea::next_tutorial(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= tutorials.size()) return;
  engine::set_shown(tutorials[static_cast<std::size_t>(index)], false);
}

// Lifts the hold that start put on a first dive by hiding this button.
void sea::last_tutorial() { engine::set_shown(start_button, true); }

engine::Routine sea::triangle_effect() {
  // Tested once per full blink of 0.6 seconds, so when the window closes the triangle finishes its
  // current blink and ends hidden.
  while (engine::is_shown(text_window)) {
    engine::set_shown(next_triangle, true);
    co_await engine::wait_seconds(kTriangleBlink);
    engine::set_shown(next_triangle, false);
    co_await engine::wait_seconds(kTriangleBlink);
  }
}

void sea::sea_start() {
  // This check covers both start effects, which use the button without testing it again.
  if (!start_button) return;
  engine::set_shown(block_start, true);
  start_routine(start_effect());
}

engine::Routine sea::start_effect() {
  play(ready);
  co_await start_effect_in();
  auto& scale = start_button->game_object().transform().local_scale;
  float timer = 0;
  while (scale.x > 0) {
    timer += engine().delta_time() / kStartShrinkSeconds;
    // Falls from 2 to 0 in 0.2 seconds, whatever size the growth ended at: with frames of 0.02
    // seconds the first step gives 1.8. The clamp makes the last step exactly 0, which ends the
    // loop.
    const float s = 2 - 2 * engine::clamp01(timer);
    scale = {s, s, 1};
    co_await engine::next_frame();
  }
  engine::set_shown(block_start, false);
  play(go);
  co_await engine::wait_seconds(kGoDelay);
  // Lowering the overlay is what really begins the dive, since stamina and the other paused parts
  // run from here on.
  engine::set_shown(block_touch, false);
  engine::set_shown(start_button, false);
}

engine::Routine sea::start_effect_in() {
  auto& scale = start_button->game_object().transform().local_scale;
  float timer = 0;
  while (scale.x < kStartGrowTo) {
    timer += engine().delta_time() / kStartGrowSeconds;
    // After 0.6 seconds the scale is 1 + 0.7 * 0.5 = 1.35. The clamp stops it at 1.7, which ends
    // the loop and lets start_effect go on.
    const float s = 1 + (kStartGrowTo - 1) * engine::clamp01(timer);
    scale = {s, s, 1};
    co_await engine::next_frame();
  }
}

}  // namespace game

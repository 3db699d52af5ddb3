/*
 * Runs the store's entry screen. awake sets the volumes, hides the speech bubble and starts the
 * sign's drop; start may then show the bubble again for the introduction, so it has to run after
 * awake. Taps on the introduction advance the shared `step`, while a tap on the shopkeeper picks a
 * remark and starts timed routines that show the bubble and blink his second picture. Money and
 * inventories live in the Zuraviz statics, which update displays and data_save writes out.
 */
#include "game/store/store_home.h"


#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/save/pref_store.h"
#include "game/farm/amount_text.h"
#include "game/quest/quest_Data.h"
#include "game/state/Zuraviz.h"
#include "game/state/player_save.h"
#include "game/store/shopkeeper_lines.h"
#include "game/store/store_save.h"

namespace game {

namespace {

using shopkeeper::kFirstVisitLines;
using shopkeeper::kRemarks;

// The signboard drops from above the frame to its place in ten short steps.
constexpr float kSignX = 532;
constexpr float kSignTop = 360;
constexpr float kSignStep = 55;
constexpr int kSignSteps = 10;
constexpr double kSignStepSeconds = 0.001;

constexpr double kBubbleDelay = 0.1;
constexpr double kBubbleHold = 2.5;
constexpr int kBubbleSteps = 5;
constexpr float kBubbleScale = 0.95f;
constexpr float kBubbleScaleStep = 0.01f;

// An even count, so that the blinking ends on a hidden pass.
constexpr int kBlinks = 6;
constexpr double kBlinkSeconds = 0.2;

void set_scale(engine::Component* c, float s) {
  if (c) c->game_object().transform().local_scale = {s, s, s};
}
void play_once(engine::SoundSource* s) {
  if (s) s->play_once();
}

}  // namespace

void store_home::describe(engine::TypeBuilder<store_home>& t) {
  t.field("sell_tab", &store_home::sell_tab)
      .field("buy_tab", &store_home::buy_tab)
      .field("return_from_buy", &store_home::return_from_buy)
      .field("return_from_sell", &store_home::return_from_sell)
      .field("bg", &store_home::bg)
      .field("seller_2", &store_home::seller_2)
      .field("touch_bg", &store_home::touch_bg)
      .field("panel_img", &store_home::panel_img)
      .field("rand_text", &store_home::rand_text)
      .field("bubble_text", &store_home::bubble_text)
      .field("bubble_image", &store_home::bubble_image)
      .field("bgm", &store_home::bgm)
      .field("panel", &store_home::panel)
      .field("seller_rand", &store_home::seller_rand)
      .field("seller_sound", &store_home::seller_sound)
      .field("money_text", &store_home::money_text)
      .op("buy_panel_click", &store_home::buy_panel_click)
      .op("sell_panel_click", &store_home::sell_panel_click)
      .op("return_to_farm", &store_home::return_to_farm)
      .op("seller_click", &store_home::seller_click)
      .op("tuto_click", &store_home::tuto_click);
}

// ---- Scene start ----

void store_home::awake() {
  const engine::PrefStore& store = engine().prefs();
  if (bgm) bgm->set_volume(load_float(store, keys::bgm_volume, defaults::volume, ranges::volume));
  if (panel) panel->set_volume(load_float(store, keys::effect_volume, defaults::volume, ranges::volume));
  engine::set_shown(bubble_image, false);
  engine::set_shown(bubble_text, false);
  start_routine(panel_down());
}

void store_home::start() {
  engine::PrefStore& store = engine().prefs();
  // A store without this key counts as a first visit, because the default is 1.
  if (store.get_int(keys::store_new, 1) != 1) return;
  auto& tutorial = quest_Data::tutorial_quest_list;
  constexpr auto kVisitStore = static_cast<std::size_t>(quest_Data::tutorial_store);
  // Written only when the list is long enough to have this entry; the introduction runs either
  // way.
  if (tutorial.size() > kVisitStore) tutorial[kVisitStore].state = -1;
  // Written before the introduction is tapped through, so leaving halfway never repeats it.
  store.set_int(keys::store_new, 0);
  tuto_text.assign(kFirstVisitLines.begin(), kFirstVisitLines.end());
  engine::set_shown(bg, true);
  engine::set_shown(touch_bg, true);
  engine::set_shown(bubble_image, true);
  engine::set_shown(bubble_text, true);
  if (bubble_text) bubble_text->text = tuto_text[0];
  step = 1;
}

void store_home::update(float) {
  // Read again every frame, so a sale or purchase shows here without the code that changed the
  // money having to notify the hub.
  if (money_text) money_text->text = grouped(Zuraviz::money);
}

void store_home::on_disable() { data_save(); }

// ---- The first-visit introduction ----

void store_home::tuto_click() {
  // A run left mid-introduction keeps `step`; a later visit has no lines to show.
  if (step == 0 || tuto_text.empty()) return;
  if (static_cast<std::size_t>(step) < tuto_text.size()) {
    if (bubble_text) bubble_text->text = tuto_text[static_cast<std::size_t>(step)];
    ++step;
    return;
  }
  engine::set_shown(touch_bg, false);
  engine::set_shown(bg, false);
  engine::set_shown(bubble_image, false);
  engine::set_shown(bubble_text, false);
  step = 0;
}

// ---- The shopkeeper ----

void store_home::seller_click() {
  // The voice needs both a source and at least one clip; without them the remark and the blinking
  // still follow.
  if (seller_rand && !seller_sound.empty()) {
    const int k = engine().random().range(0, static_cast<int>(seller_sound.size()));
    seller_rand->set_clip(seller_sound[static_cast<std::size_t>(k)].name);
    seller_rand->play_once();
  }
  if (seller_rand) {
    seller_rand->set_volume(load_float(engine().prefs(), keys::effect_volume, defaults::volume, ranges::volume));
  }
  // The remark is chosen before UI_On starts, so the bubble already holds the new words when it
  // appears.
  seller_talk();
  start_routine(UI_On(bubble_image, bubble_text));
  start_routine(seller_effect());
  engine::set_shown(seller_2, false);
}

void store_home::seller_talk() {
  seller_text.assign(kRemarks.begin(), kRemarks.end());
  // kRemarks is a fixed list that is not empty, so the drawn index has a line to point to.
  rand_text = engine().random().range(0, static_cast<int>(seller_text.size()));
  if (bubble_text) bubble_text->text = seller_text[static_cast<std::size_t>(rand_text)];
}

// ---- The panels and the way out ----

void store_home::buy_panel_click() {
  play_once(panel);
  engine::set_shown(return_from_buy, true);
  engine::set_shown(buy_tab, true);
}

void store_home::sell_panel_click() {
  play_once(panel);
  engine::set_shown(return_from_sell, true);
  engine::set_shown(sell_tab, true);
}

void store_home::return_to_farm() {
  // Saved before the scene change is requested, so the farm can load the current amounts from the
  // store.
  data_save();
  engine().load_scene("farm");
}

void store_home::data_save() { write_money_and_inventories(engine().prefs()); }

// ---- Staged routines ----

engine::Routine store_home::panel_down() {
  if (!panel_img) co_return;
  engine::GameObject& sign = panel_img->game_object();
  sign.set_active(true);
  for (int i = 0; i < kSignSteps; ++i) {
    // The factor runs from 0 to 9, so the sign starts at y = 360 and comes to rest at 360 - 55 × 9
    // = -135. Changing the step count or the step size moves the resting place too.
    sign.transform().local_position = {kSignX, kSignTop - kSignStep * static_cast<float>(i), 0};
    co_await engine::wait_seconds(kSignStepSeconds);
  }
  co_await engine::wait_seconds(kSignStepSeconds);
}

engine::Routine store_home::UI_On(engine::Image* image, engine::Text* text) {
  co_await engine::wait_seconds(kBubbleDelay);
  engine::set_shown(image, true);
  engine::set_shown(text, true);
  for (int i = 0; i < kBubbleSteps; ++i) {
    // Grows from 0.95 to 0.99 over five frames, one step a frame, and stays at 0.99 while the
    // bubble is held.
    const float s = kBubbleScale + kBubbleScaleStep * static_cast<float>(i);
    set_scale(image, s);
    set_scale(text, s);
    co_await engine::next_frame();
  }
  co_await engine::wait_seconds(kBubbleHold);
  // Hides the bubble whatever it says by then, 2.5 seconds after the last growth step.
  engine::set_shown(image, false);
  engine::set_shown(text, false);
}

engine::Routine store_home::seller_effect() {
  for (int i = 0; i < kBlinks; ++i) {
    // Passes 0, 2 and 4 show the picture and 1, 3 and 5 hide it, each for 0.2 seconds, so it ends
    // hidden after about 1.2 seconds.
    engine::set_shown(seller_2, i % 2 == 0);
    co_await engine::wait_seconds(kBlinkSeconds);
  }
}

}  // namespace game

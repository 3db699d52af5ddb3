/*
 * Runs a coin's life once it is spawned: it fades with height until the diver touches it, then
 * pays out and shows a label. The contact handler picks the kind from the object's name, credits
 * the money at once and starts effect, which hides the coin, switches off its collider and
 * destroys the object when the label is done. collected_ hands the picture over from update to
 * effect.
 */
#include "game/sea/sea_coin.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/placement.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/save/pref_store.h"
#include "engine/ui/image.h"
#include "game/quest/quest_Data.h"
#include "game/state/Zuraviz.h"
#include "game/state/player_save.h"
#include "game/state/volume_settings.h"

namespace game {

namespace {
constexpr float kLabelHeight = 0.5f;
constexpr float kLabelRiseSeconds = 0.2f;
constexpr double kLabelLinger = 0.5;

/// The two gold-coin daily quests and their counters, in the order they count.
struct GoldQuest {
  int index;
  const char* key;
};
constexpr GoldQuest kGoldQuests[] = {{3, keys::quest3}, {24, keys::quest24}};
}  // namespace

void sea_coin::describe(engine::TypeBuilder<sea_coin>& t) {
  t.field("gold_string", &sea_coin::gold_string)
      .field("silver_string", &sea_coin::silver_string)
      .field("bronze_string", &sea_coin::bronze_string)
      .field("coin", &sea_coin::coin)
      .field("fade_top", &sea_coin::fade_top)
      .field("fade_bottom", &sea_coin::fade_bottom);
}

void sea_coin::awake() {
  for (engine::GameObject* label : {gold_string, silver_string, bronze_string}) engine::set_shown(label, false);
  set_volume(stored_volumes(engine().prefs()).effects, {coin});
}

void sea_coin::set_alpha(float alpha) {
  if (auto* image = game_object().get_component<engine::Image>()) image->color = {1, 1, 1, alpha};
}

void sea_coin::update(float) {
  // Equal heights would divide by zero below, and a collected coin has to keep the zero alpha that
  // effect gave it.
  if (collected_ || fade_top <= fade_bottom) return;
  // Coins only fall: above the fade they keep the template's full colour.
  const float y = engine::world_position(game_object()).y;
  if (y >= fade_top) return;
  // With fade_top -300 and fade_bottom -380, a coin at -340 gets 40 / 80 = 0.5.
  set_alpha(engine::clamp01((y - fade_bottom) / (fade_top - fade_bottom)));
}

void sea_coin::on_trigger_begin(const engine::TriggerContact& c) {
  if (!c.other_is("zuraviz")) return;
  if (coin) coin->play_once();
  const std::string& name = game_object().name();
  if (name.find("coin_gold") != std::string::npos) {
    start_routine(gold_effect());
    Zuraviz::money += kGold;
    auto& store = engine().prefs();
    for (const auto& q : kGoldQuests) {
      // A counter moves only while its quest is open; a missing key counts from 0.
      if (quest_Data::daily_open(q.index)) store.set_int(q.key, store.get_int(q.key, 0) + 1);
    }
  }
  if (name.find("coin_silver") != std::string::npos) {
    start_routine(silver_effect());
    Zuraviz::money += kSilver;
  }
  if (name.find("coin_bronze") != std::string::npos) {
    start_routine(bronze_effect());
    Zuraviz::money += kBronze;
  }
}

engine::Routine sea_coin::effect(engine::GameObject* label) {
  collected_ = true;
  set_alpha(0);
  // The object outlives the touch by the label's time, so its collider must not report the diver
  // again.
  if (auto* box = game_object().get_component<engine::BoxCollider2D>()) box->set_enabled(false);
  engine::set_shown(label, true);
  float timer = 0, h = 0;
  while (h < kLabelHeight) {
    // timer runs from 0 to 1 over the rise: a 0.05 s frame adds 0.25, which lifts h by 0.125. The
    // clamp makes h end at exactly kLabelHeight, which stops the loop.
    timer += engine().delta_time() / kLabelRiseSeconds;
    h = kLabelHeight * engine::clamp01(timer);
    if (label) label->transform().local_position = {0, h, 0};
    co_await engine::next_frame();
  }
  co_await engine::wait_seconds(kLabelLinger);
  engine::set_shown(label, false);
  scene().destroy(&game_object());
}

}  // namespace game

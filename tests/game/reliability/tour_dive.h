#pragma once

// The tour's dive, through the real sea scene: the start, a catch counted
// twice under the double item, a gold coin, every consumable, the time-over
// with a stamina item and without one, and the return to the farm with the
// keys the dive wrote. Stamina is spent at a stroke rather than second by
// second; everything else runs as the dive runs it.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/placement.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/scene_drawer.h"
#include "game/quest/quest_Data.h"
#include "game/sea/sea.h"
#include "game/sea/sea_catch.h"
#include "game/sea/sea_coin.h"
#include "game/sea/sea_item_manager.h"
#include "game/sea/sea_itemcool.h"
#include "game/sea/sea_movement.h"
#include "season_tour.h"

namespace sweep {

namespace dive_detail {
/// A count after `units` more, as the game holds it: at most the top of the range.
inline int plus(long long count, long long units) { return static_cast<int>(std::min<long long>(INT_MAX, count + units)); }
/// A counter as the game reads it from the store: never below zero.
inline int stored_counter(const engine::PrefStore& s, const char* key) { return std::max(0, s.get_int(key, 0)); }
/// Stamina all but spent: the next frame runs out.
constexpr float kLastBreath = 0.001f;
/// The middle of every catch window.
constexpr float kSureCatch = 0.4f;
constexpr int kShell = static_cast<int>(game::Zuraviz::sea_item_index::shell);
/// The net's growth, its catch and its linger, in frames.
constexpr int kNetFrames = 60;
/// The start effect in a few long frames; the countdown by whole seconds.
constexpr double kStartStep = 0.5;
constexpr double kCountdownStep = 1;
/// The time-over countdown is joined at its last second, which runs out as the ten would.
constexpr float kLastCountdownSecond = 1;
}  // namespace dive_detail

inline bool Tour::diving() { return scene() == "sea" && !dive().paused() && Zuraviz::hp > 0; }

inline void Tour::dive_start() {
  dive_end_.reset();
  // Without stamina the farm's sea sign is closed, and no dive begins.
  if (scene() != "farm" || !engine::is_shown(manager().sea_active)) return;
  manager().go_sea();
  game_.frames(1);
  ASSERT_EQ(scene(), "sea");
  game_.frames(1);  // the dive's first frame
  game::sea& d = dive();
  // The first dive's pages, read to the last, which brings up the start button.
  if (engine::is_shown(d.tutorial_parent)) {
    for (std::size_t page = 0; page < d.tutorials.size(); ++page) d.next_tutorial(static_cast<int>(page));
    d.last_tutorial();
  }
  d.sea_start();
  // The start effect takes 1.5 s, timed by the frame time.
  for (int i = 0; i < 8 && d.paused() && !engine::is_shown(d.timeover_return_ui); ++i) {
    step_coarse(dive_detail::kStartStep, dive_detail::kStartStep);
  }
  EXPECT_TRUE(!d.paused() || Zuraviz::hp <= 0) << "the dive never started, stamina " << Zuraviz::hp;
}

inline void Tour::dive_catch_coin_and_consumables() {
  using namespace dive_detail;
  if (!diving()) return;
  game::sea& d = dive();
  auto& spawner = game_.component<game::sea_item_manager>("sea_item_manager");
  const auto items = Zuraviz::item_inven;
  auto used = [&](int slot) { return items[static_cast<std::size_t>(slot)] >= 1; };
  auto after_use = [&](int slot) { return items[static_cast<std::size_t>(slot)] - (used(slot) ? 1 : 0); };

  // The double item first, so that the catch after it counts twice.
  d.item_double();
  EXPECT_EQ(Zuraviz::item_inven[Zuraviz::double_item], after_use(Zuraviz::double_item));
  EXPECT_EQ(game::sea::is_double, used(Zuraviz::double_item));
  const int k = used(Zuraviz::double_item) ? 2 : 1;

  // A shell on the first still spot of the first zone, the diver on it, the ball in the window.
  engine::GameObject& shell = *spawner.sea1_spot[0].spot.at(0);
  spawner.get_values_sea1(0, 0, kShell);
  shell.set_active(true);
  engine::GameObject& diver = game_.object("zuraviz");
  for (int i = 0; i < 10 && game::sea_catch::target != &shell; ++i) {
    engine::set_world_position(diver, engine::world_position(shell));
    game_.component<engine::Rigidbody2D>("zuraviz").set_velocity({});
    game_.frames(1);
  }
  ASSERT_EQ(game::sea_catch::target, &shell) << "the diver never reached the shell";
  if (!diving()) return;  // the last of the stamina ran out on the way
  const long long shells = Zuraviz::sea_item_number[kShell];
  const engine::Vec2 button = engine::SceneDrawer::frame_position_of(game_.object("catch_button"));
  game_.engine().input().push_pointer(engine::Input::PointerEvent::Kind::down, button);
  game_.frames(1);
  game_.object("gagebar_ball").transform().local_position.x = kSureCatch;
  game_.engine().input().push_pointer(engine::Input::PointerEvent::Kind::up, button);
  game_.frames(1);
  EXPECT_EQ(Zuraviz::sea_item_number[kShell], plus(shells, k));
  EXPECT_EQ(d.item_num[kShell], k);
  played_.caught = true;

  // A gold coin on the diver: money, and a count for each gold quest still open.
  const long long money = Zuraviz::money;
  const int gold3 = stored_counter(store(), game::keys::quest3);
  const int gold24 = stored_counter(store(), game::keys::quest24);
  const bool open3 = game::quest_Data::daily_open(3), open24 = game::quest_Data::daily_open(24);
  engine::GameObject& coin = *game_.engine().scene()->instantiate(*spawner.coin_gold, nullptr);
  engine::set_world_position(coin, engine::world_position(diver));
  coin.set_active(true);
  game_.frames(2);
  EXPECT_EQ(Zuraviz::money, plus(money, game::sea_coin::kGold));
  played_.gold_coin = true;
  if (open3) {
    EXPECT_EQ(store().get_int(game::keys::quest3, 0), plus(gold3, 1));
  }
  if (open24) {
    EXPECT_EQ(store().get_int(game::keys::quest24, 0), plus(gold24, 1));
  }

  // The boost and the net.
  game_.component<game::sea_movement>("steering_area").item_boost();
  game_.component<game::sea_catch>("catch_button").item_net();
  EXPECT_EQ(Zuraviz::item_inven[Zuraviz::boost], after_use(Zuraviz::boost));
  EXPECT_EQ(Zuraviz::item_inven[Zuraviz::net], after_use(Zuraviz::net));
  // The net grows in fifty waits of a frame each, then catches what it holds.
  game_.frames(kNetFrames);
}

inline void Tour::dive_time_over() {
  using namespace dive_detail;
  if (scene() != "sea") return;
  game::sea& d = dive();
  auto spend_stamina = [&] {
    if (Zuraviz::hp > 0) Zuraviz::hp = kLastBreath;
    game_.frames(1);
  };
  spend_stamina();
  ASSERT_TRUE(engine::is_shown(dive().timeover_return_ui));
  check_dive_texts();
  int stamina_items = Zuraviz::item_inven[Zuraviz::stamina_item];
  if (stamina_items >= 1) {
    game_.tap("hp_item_button");
    EXPECT_EQ(Zuraviz::item_inven[Zuraviz::stamina_item], stamina_items - 1);
    EXPECT_FALSE(engine::is_shown(dive().timeover_return_ui));
    EXPECT_TRUE(Zuraviz::hp > 9 && Zuraviz::hp <= 10) << Zuraviz::hp;
    EXPECT_EQ(d.countdown, 10);
    played_.stamina_item = true;
    spend_stamina();
    stamina_items = Zuraviz::item_inven[Zuraviz::stamina_item];
  }
  EXPECT_EQ(engine::is_shown(d.item_button_lock), stamina_items < 1);
  dive_end_ = DiveEnd{Zuraviz::money, Zuraviz::sea_item_number, Zuraviz::item_inven, stamina_items >= 1};
  if (dive_end_->confirmed) {
    // An item left: the player heads home by choice.
    d.return_to_farms();
    d.return_to_farms_yes();
  }
  // Otherwise the countdown runs out; then the overlay fades for half a second.
  d.countdown = std::min(d.countdown, kLastCountdownSecond);
  for (int i = 0; i < 15 && scene() == "sea"; ++i) step_coarse(kCountdownStep, kCountdownStep);
}

inline void Tour::dive_return() {
  if (!dive_end_) return;
  ASSERT_EQ(scene(), "farm") << "the dive never came back";
  const engine::PrefStore& s = store();
  namespace keys = game::keys;
  EXPECT_EQ(s.get_int(keys::money, -1), dive_end_->money);
  for (int k = 0; k < Zuraviz::kResourceCount; ++k) {
    EXPECT_EQ(s.get_int(keys::sea_item_number(k), -1), dive_end_->caught[static_cast<std::size_t>(k)]) << k;
  }
  for (int slot = 0; slot < Zuraviz::kItemSlots; ++slot) {
    EXPECT_EQ(s.get_int(keys::item_inven_number(slot), -1), dive_end_->items[static_cast<std::size_t>(slot)]) << slot;
  }
  EXPECT_EQ(s.get_float(keys::hp, -1), 0) << "the stamina was spent";
  if (dive_end_->confirmed) {
    EXPECT_EQ(s.get_int(keys::is_repay_locked, -1), 0);
    EXPECT_FALSE(game::farm_manager::is_repay_locked);
  }
  played_.home_from_the_dive = true;
}

inline void Tour::check_dive_texts() {
  for (const char* button : {"net_active", "boost_active", "double_active"}) {
    const engine::Text* count = game_.component<game::sea_itemcool>(button).text;
    if (count) {
      EXPECT_TRUE(plain(count->text)) << button << " shows " << count->text;
    }
  }
  if (engine::is_shown(dive().timeover_return_ui)) {
    EXPECT_TRUE(plain(text("countdown_text"))) << text("countdown_text");
    EXPECT_TRUE(plain(text("hp_num_text"))) << text("hp_num_text");
  }
}

}  // namespace sweep

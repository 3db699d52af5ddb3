#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/placement.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/farm/farm_manager.h"
#include "game/quest/quest_Data.h"
#include "game/sea/sea.h"
#include "game/sea/sea_catch.h"
#include "game/sea/sea_item_manager.h"
#include "game/sea/sea_movement.h"
#include "game/sea/sea_spots.h"
#include "game/state/Zuraviz.h"
#include "game/state/player_save.h"
#include "support/headless_game.h"

namespace sea_tests {

using game::Zuraviz;

/// A component an object must carry.
template <class T>
T& on(const engine::GameObject& o) {
  T* c = o.get_component<T>();
  if (!c) throw std::runtime_error(o.name() + " lacks a component");
  return *c;
}

/// The player's state a dive starts from, as the farm leaves it.
struct Dive {
  int level = 1;
  float hp = 100;
  std::array<int, Zuraviz::kItemSlots> items{};
  /// "IsSeaNew" as stored; absent when -1.
  int sea_new = 0;
};

/// The real dive scene on the virtual clock, entered as the farm leaves the
/// player's state (suit level, stamina, speed, coin interval, items).
class SeaTest : public ::testing::Test {
 protected:

  void SetUp() override {
    game::quest_Data::reset_statics();
    game::farm_manager::is_repay_locked = true;
    game::farm_manager::is_sea_locked = false;
    hg = std::make_unique<testing_support::HeadlessGame>();
  }
  void TearDown() override { hg.reset(); }

  /// Loads the sea with the state of `d` and runs its first frame.
  void enter() { enter(Dive{}); }
  void enter(const Dive& d) {
    Zuraviz::level = d.level;
    Zuraviz::hp = d.hp;
    Zuraviz::moving_speed = game::defaults::moving_speed;
    Zuraviz::coin_time = game::defaults::coin_time;
    Zuraviz::item_inven = d.items;
    if (d.sea_new >= 0) hg->store().set_int(game::keys::is_sea_new, d.sea_new);
    hg->load("sea");
    hg->frames(1);
  }
  /// Taps the start button and runs until the dive is running.
  void begin() {
    hg->tap("start_button");
    while (dive().paused()) hg->frames(1);
  }
  void enter_and_begin() { enter_and_begin(Dive{}); }
  void enter_and_begin(const Dive& d) {
    enter(d);
    begin();
  }

  game::sea& dive() { return hg->component<game::sea>("sea"); }
  game::sea_catch& catcher() { return hg->component<game::sea_catch>("catch_button"); }
  game::sea_item_manager& spawner() { return hg->component<game::sea_item_manager>("sea_item_manager"); }
  game::sea_movement& steering() { return hg->component<game::sea_movement>("steering_area"); }
  engine::GameObject& diver() { return hg->object("zuraviz"); }
  engine::Vec2 diver_at() { return engine::world_position(diver()); }
  std::string text(const std::string& name) { return hg->component<engine::Text>(name).text; }
  bool enabled(const std::string& button) { return hg->component<engine::Button>(button).interactable; }

  /// Puts the diver at `p`, at rest.
  void put_diver(engine::Vec2 p) {
    engine::set_world_position(diver(), p);
    hg->component<engine::Rigidbody2D>("zuraviz").set_velocity({});
  }
  /// The spawn spots of a zone's group (0 still kinds, 1 swimming kinds).
  const std::vector<engine::GameObject*>& group(int zone, int g) {
    auto& z = zone == 1 ? spawner().sea1_spot : zone == 2 ? spawner().sea2_spot : spawner().sea3_spot;
    return z[static_cast<std::size_t>(g)].spot;
  }
  int shown_in(int zone, int g) {
    int n = 0;
    for (const auto* s : group(zone, g)) n += s->active_in_hierarchy() ? 1 : 0;
    return n;
  }
  int shown_spots() {
    int n = 0;
    for (int z = 1; z <= 3; ++z) n += shown_in(z, 0) + shown_in(z, 1);
    return n;
  }
  engine::GameObject& first_shown(int zone, int g) {
    for (auto* s : group(zone, g)) {
      if (s->active_in_hierarchy()) return *s;
    }
    throw std::runtime_error("no creature in that group");
  }
  /// Frees every spawn spot.
  void clear_sea() {
    for (int z = 1; z <= 3; ++z) {
      for (int g = 0; g < 2; ++g) {
        for (auto* s : group(z, g)) s->set_active(false);
      }
    }
  }
  /// Shows resource `kind` on spot `index` of a zone's group, as placement does.
  engine::GameObject& place(int zone, int g, int index, int kind) {
    if (zone == 1) spawner().get_values_sea1(g, index, kind);
    if (zone == 2) spawner().get_values_sea2(g, index, kind);
    if (zone == 3) spawner().get_values_sea3(g, index, kind);
    auto* spot = group(zone, g).at(static_cast<std::size_t>(index));
    spot->set_active(true);
    return *spot;
  }
  /// Brings the diver onto a creature until the creature is the catch target.
  void touch(engine::GameObject& spot) {
    for (int i = 0; i < 10 && game::sea_catch::target != &spot; ++i) {
      put_diver(engine::world_position(spot));
      hg->frames(1);
    }
    ASSERT_EQ(game::sea_catch::target, &spot) << "the diver never touched " << spot.name();
  }
  /// Holds the catch button down (one frame).
  void press_catch() {
    hg->engine().input().push_pointer(engine::Input::PointerEvent::Kind::down, button_centre());
    hg->frames(1);
  }
  /// Releases it with the gauge's ball at local x `x`.
  void release_catch_at(float x) {
    hg->object("gagebar_ball").transform().local_position.x = x;
    hg->engine().input().push_pointer(engine::Input::PointerEvent::Kind::up, button_centre());
    hg->frames(1);
  }
  engine::Vec2 button_centre() { return engine::SceneDrawer::frame_position_of(hg->object("catch_button")); }
  int caught(int kind) { return Zuraviz::sea_item_number[static_cast<std::size_t>(kind)]; }

  std::unique_ptr<testing_support::HeadlessGame> hg;
};

}  // namespace sea_tests

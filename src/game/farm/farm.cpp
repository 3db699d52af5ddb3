/*
 * Takes one plot through its states: locked, empty, growing and ready to harvest. data_load
 * restores the saved state, credits the time since the last recorded moment, and hands a crop that
 * is still growing to a routine that counts remaining_time down by the second. When the count runs
 * out, the routine shows the harvest marker and saves. The three state flags decide which pictures
 * show and go into the save with the crop, while taps are passed on to the farm controller.
 */
#include "game/farm/farm.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/saturating.h"
#include "engine/platform/wall_clock.h"
#include "engine/save/pref_store.h"
#include "game/farm/farm_manager.h"
#include "game/state/sea_item.h"

namespace game {

void farm::describe(engine::TypeBuilder<farm>& t) {
  t.field("farm_number", &farm::farm_number)
      .field("item", &farm::item)
      .field("farm_opportunity", &farm::farm_opportunity)
      .field("remaining_time", &farm::remaining_time)
      .field("plus", &farm::plus)
      .field("item1", &farm::item1)
      .field("item2", &farm::item2)
      .field("item3", &farm::item3)
      .field("money", &farm::money)
      .field("money_bubble", &farm::money_bubble)
      .field("locked_bg", &farm::locked_bg)
      .field("lock_img", &farm::lock_img)
      .field("farming_effect", &farm::farming_effect)
      .field("farm_price", &farm::farm_price)
      .op("on_plus", &farm::on_plus)
      .op("on_info", &farm::on_info)
      .op("on_money", &farm::on_money)
      .op("on_lock", &farm::on_lock)
      .op("data_load", &farm::data_load)
      .op("farm_data_save", &farm::farm_data_save)
      .op("farmReset", &farm::farmReset);
}

// The bob in update is an offset from these home positions, so they are read once, before the
// pictures first move.
void farm::start() {
  if (money) money_home_ = money->game_object().transform().local_position;
  if (money_bubble) bubble_home_ = money_bubble->game_object().transform().local_position;
  data_load();
}

void farm::update(float dt) {
  // bob_time_ stands still while the marker is hidden, so the bob picks up where it stopped.
  if (!money || !money->game_object().active_self()) return;
  constexpr float kBobHeight = 4;
  constexpr float kBobSpeed = 3;
  bob_time_ += dt;
  const float dy = kBobHeight * std::sin(bob_time_ * kBobSpeed);
  auto& m = money->game_object().transform().local_position;
  m = {money_home_.x, money_home_.y + dy, money_home_.z};
  if (money_bubble) {
    auto& b = money_bubble->game_object().transform().local_position;
    b = {bubble_home_.x, bubble_home_.y + dy, bubble_home_.z};
  }
}

// The growth routines save only when they end, so this is what keeps a countdown that is still
// under way.
void farm::on_disable() { farm_data_save(); }

engine::Image* farm::stage(int i) const {
  switch (i) {
    case 0: return item1;
    case 1: return item2;
    default: return item3;
  }
}

double farm::elapsed_since(const std::string& lasttime, double now) {
  // The game always writes a readable time; a damaged one means no growth
  // rather than a guess. A clock set back never undoes growth.
  const auto then = engine::WallClock::parse_precise(lasttime);
  if (!then) return 0;
  return std::max(0.0, now - *then);
}

void farm::data_load() {
  // Everything is hidden first, so the branches below only switch on what their state needs,
  // whatever was showing before.
  engine::set_shown(farming_effect, false);
  engine::set_shown(farm_price, false);
  engine::set_shown(plus, false);
  for (int i = 0; i < 3; ++i) engine::set_shown(stage(i), false);
  engine::set_shown(locked_bg, false);
  show_money(false);

  const auto& store = engine().prefs();
  const PlotRecord stored = load_plot(store, farm_number);
  is_farm_Activated = stored.activated || plot_always_open(farm_number);
  isFarming = stored.farming;
  is_money_on = stored.money_on;
  farm_opportunity = stored.opportunity;
  remaining_time = stored.remaining_time;

  // A stored resource outside the nine is damage: the crop is kept, as the
  // first resource, so the plot's growth and harvest are not lost with it.
  int index = stored.crop.value_or(0);
  if (index < 0 || index >= static_cast<int>(farm_manager::sea_items.size())) index = 0;
  item = nullptr;
  if (!farm_manager::sea_items.empty() && farm_manager::sea_items[static_cast<std::size_t>(index)]) {
    item = farm_manager::sea_items[static_cast<std::size_t>(index)]->get_component<sea_item>();
  }

  const double now = engine().clock().now_seconds();
  // With no recorded time the default is the present, which makes the elapsed time 0.
  const double e = elapsed_since(store.get_string(keys::lasttime, engine::WallClock::format_precise(now)), now);

  if (!is_farm_Activated) {
    engine::set_shown(locked_bg, true);
    return;
  }
  if (isFarming) {
    // More time left than the crop ever needs can only come from a damaged save.
    if (item && remaining_time > item->farm_time) remaining_time = item->farm_time;
    set_stage_scales();
    set_crop_sprites();
    // Away longer than was left, by any fraction of a second: ready.
    if (e > remaining_time) {
      remaining_time = 0;
      for (int i = 0; i < 3; ++i) engine::set_shown(stage(i), true);
      show_money(true);
      is_money_on = true;
      farm_opportunity = engine::saturating_sub(farm_opportunity, 1);
      return;
    }
    // Whole seconds only: the routine counts down by the second from here.
    remaining_time = std::max(0, engine::saturating_sub(remaining_time, engine::saturate_cast<int>(e)));
    engine::set_shown(item1, true);
  } else if (!is_money_on) {
    engine::set_shown(plus, true);
    return;
  }
  // Reached with a crop still growing or a harvest already waiting; locked, empty and just-ripened
  // plots have returned above.
  start_growth(Wait_generating_start());
}

void farm::start_growth(engine::Routine growth) {
  has_growth = true;
  item_generating = start_routine(std::move(growth));
}

PlotRecord farm::saved_record() const {
  PlotRecord r;
  r.activated = is_farm_Activated || plot_always_open(farm_number);
  r.farming = isFarming;
  r.money_on = is_money_on;
  r.opportunity = farm_opportunity;
  r.remaining_time = remaining_time;
  if (item) r.crop = item->number;
  return r;
}

void farm::farm_data_save() {
  auto& store = engine().prefs();
  save_plot(store, farm_number, saved_record());
  store.flush();
}

void farm::farmReset() {
  item = nullptr;
  isFarming = false;
  is_money_on = false;
  farm_opportunity = 5;
  for (int i = 0; i < 3; ++i) engine::set_shown(stage(i), false);
  show_money(false);
  engine::set_shown(plus, true);
  // A countdown left running would reach zero on the emptied plot and show a harvest. The handles
  // are also replaced with empty ones, so animate_stage starts fresh animations for the next crop.
  if (has_growth) {
    item_generating.stop();
    for (auto& a : item_anims) a.stop();
    has_growth = false;
    item_generating = {};
    for (auto& a : item_anims) a = {};
  }
  // Saved last, so the record holds the cleared flags and no crop.
  farm_data_save();
}

void farm::show_money(bool shown) {
  engine::set_shown(money_bubble, shown);
  engine::set_shown(money, shown);
}

void farm::set_crop_sprites() {
  if (!item) return;
  // The name of the crop's object doubles as its sprite name, both here and under "items_anim/" in
  // itemAnim.
  const std::string& name = item->game_object().name();
  for (int i = 0; i < 3; ++i) {
    if (auto* img = stage(i)) img->set_sprite(name);
  }
  if (money) money->set_sprite(name);
}

void farm::set_stage_scales() {
  const bool turtle = item && item->game_object().name() == "turtle";
  if (item1) item1->game_object().transform().local_scale = turtle ? engine::Vec3{1.2f, 0.8f, 0.8f} : engine::Vec3{1, 1, 1};
  for (auto* img : {item2, item3}) {
    if (img) img->game_object().transform().local_scale = turtle ? engine::Vec3{1.2f, 1, 1} : engine::Vec3{1, 1, 1};
  }
}

void farm::animate_stage(int i) {
  engine::Image* img = stage(i);
  if (!img) return;
  auto& anim = item_anims[static_cast<std::size_t>(i)];
  // The countdown calls this again every second for a stage already reached; without the test each
  // call would start another animation on the same picture.
  if (!anim.running()) anim = start_routine(itemAnim(this, img));
  engine::set_shown(img, true);
}

// Resumes a plot from its loaded state, where Wait_generating begins a new crop. It therefore
// leaves farm_opportunity alone and takes remaining_time as data_load left it. A waiting harvest
// is only shown, with all three stages animated, and needs no countdown.
engine::Routine farm::Wait_generating_start() {
  if (is_money_on) {
    if (money && item) money->set_sprite(item->game_object().name());
    show_money(true);
    for (int i = 0; i < 3; ++i) animate_stage(i);
    farm_data_save();
    co_return;
  }
  if (!isFarming) {
    farm_data_save();
    co_return;
  }
  animate_stage(0);
  engine::set_shown(item2, false);
  engine::set_shown(item3, false);
  for (;;) {
    if (remaining_time <= 0) {
      isFarming = false;
      show_money(true);
      is_money_on = true;
      farm_data_save();
      co_return;
    }
    const int a = item ? item->farm_time / 3 : 0;
    // There is no lower bound, so a crop loaded in its last third gets the second picture as well
    // as the third. With a farm_time of 90, a is 30: at 50 seconds left two pictures show, at 20
    // all three.
    if (remaining_time < 2 * a) animate_stage(1);
    if (remaining_time < a) animate_stage(2);
    co_await engine::wait_seconds(1);
    remaining_time -= 1;
  }
}

// Grows a newly planted crop from its full time. The item must be set beforehand: without one the
// time is 0 and the plot is ready at once. One farm_opportunity is used up at planting, not at
// harvest.
engine::Routine farm::Wait_generating() {
  isFarming = true;
  farm_opportunity = engine::saturating_sub(farm_opportunity, 1);
  remaining_time = item ? item->farm_time : 0;
  animate_stage(0);
  engine::set_shown(item2, false);
  engine::set_shown(item3, false);
  set_stage_scales();
  for (;;) {
    if (remaining_time <= 0) {
      isFarming = false;
      is_money_on = true;
      show_money(true);
      farm_data_save();
      co_return;
    }
    const int a = item ? item->farm_time / 3 : 0;
    // A new crop counts down through the middle third, so its second picture is already up when
    // the last third begins. With a farm_time of 90 the second appears at 59 seconds left and the
    // third at 29.
    if (a <= remaining_time && remaining_time < 2 * a) animate_stage(1);
    if (remaining_time < a) animate_stage(2);
    co_await engine::wait_seconds(1);
    remaining_time -= 1;
  }
}

engine::Routine farm::itemAnim(farm* plot, engine::Image* img) {
  // The flag is tested once per cycle of 5.5 seconds, which is why farmReset stops the handles as
  // well. Ripening does not clear it, so the pictures stay animated until the plot is reset.
  while (plot->has_growth) {
    // The crop may be cleared between frames; its name is read afresh each step.
    auto frame = [plot, img](const char* suffix) {
      if (plot->item) img->set_sprite("items_anim/" + plot->item->game_object().name() + suffix);
    };
    frame("1");
    co_await engine::wait_seconds(0.5);
    frame("2");
    co_await engine::wait_seconds(0.5);
    frame("1");
    co_await engine::wait_seconds(0.5);
    frame("2");
    co_await engine::wait_seconds(4);
  }
}

// Looked up by name on each tap, so no pointer to the controller is held; if it is not found, the
// tap does nothing.
farm_manager* farm::manager() const {
  auto* o = engine().find_object("farm_manager");
  return o ? o->get_component<farm_manager>() : nullptr;
}

void farm::on_plus() {
  if (auto* m = manager()) m->show_farmable_item(farm_number);
}
void farm::on_info() {
  if (auto* m = manager()) m->farming_info(farm_number);
}
void farm::on_money() {
  if (auto* m = manager()) m->farming_money(farm_number);
}
void farm::on_lock() {
  if (auto* m = manager()) m->Ask_expand_farm(farm_number);
}

}  // namespace game

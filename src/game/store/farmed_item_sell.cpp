/*
 * Sells farmed produce on the spot, with one row for each kind held. awake loads the counts and
 * item_UI shows the rows; the arrow handlers pass taps on to a row, and sell_button_click turns
 * the number chosen there into money, takes the units and rebuilds the list. Money and counts live
 * in Zuraviz and are written back after a sale and on leaving by tab or return. Rows and counts
 * share one index, so both must keep the same order.
 */
#include "game/store/farmed_item_sell.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/save/pref_store.h"
#include "game/farm/amount_text.h"
#include "game/state/Zuraviz.h"
#include "game/state/amounts.h"
#include "game/state/player_save.h"
#include "game/store/money_gain_effect.h"
#include "game/store/sell_item_info.h"
#include "game/store/store_save.h"

namespace game {

namespace {
void play_once(engine::SoundSource* s) {
  if (s) s->play_once();
}
}  // namespace

void farmed_item_sell::describe(engine::TypeBuilder<farmed_item_sell>& t) {
  t.field("farmed_items", &farmed_item_sell::farmed_items)
      .field("Zuraviz_money", &farmed_item_sell::Zuraviz_money)
      .field("sell_click", &farmed_item_sell::sell_click)
      .field("updown_click", &farmed_item_sell::updown_click)
      .field("wild_ui", &farmed_item_sell::wild_ui)
      .field("farmed_ui", &farmed_item_sell::farmed_ui)
      .field("no_farmed", &farmed_item_sell::no_farmed)
      .field("return_ui", &farmed_item_sell::return_ui)
      .field("plus_money", &farmed_item_sell::plus_money)
      .field("temp_index", &farmed_item_sell::temp_index)
      .field("temp_num", &farmed_item_sell::temp_num)
      .field("temp_money", &farmed_item_sell::temp_money)
      .op("number_up", &farmed_item_sell::number_up)
      .op("number_down", &farmed_item_sell::number_down)
      .op("up", &farmed_item_sell::up)
      .op("down", &farmed_item_sell::down)
      .op("sell_button_click", &farmed_item_sell::sell_button_click)
      .op("tab_change", &farmed_item_sell::tab_change)
      .op("return_to_home", &farmed_item_sell::return_to_home);
}

// The list is built when the page is created and after each sale: nothing
// else changes the produce while the store is open.
void farmed_item_sell::awake() {
  const float volume = load_float(engine().prefs(), keys::effect_volume, defaults::volume, ranges::volume);
  for (engine::SoundSource* s : {sell_click, updown_click}) {
    if (s) s->set_volume(volume);
  }
  // The counts must be loaded before item_UI, which decides from them which rows to show.
  data_load();
  item_noshow();
  item_UI();
}

// The catch page may have been paid in the meantime.
void farmed_item_sell::on_enable() { show_money(); }

// An effect cut short by leaving the page must not leave its picture showing at the next visit.
void farmed_item_sell::on_disable() { engine::set_shown(plus_money, false); }

void farmed_item_sell::data_load() { read_money_and_produce(engine().prefs()); }

void farmed_item_sell::data_save() { write_money_and_produce(engine().prefs()); }

void farmed_item_sell::show_money() {
  if (Zuraviz_money) Zuraviz_money->text = grouped(Zuraviz::money);
}

void farmed_item_sell::item_noshow() {
  for (sell_item_info* r : farmed_items) engine::set_shown(r, false);
}

// Clears the sale in hand and rebuilds the list, so a caller must be done with the temp values
// first.
void farmed_item_sell::item_UI() {
  temp_money = 0;
  temp_index = -1;
  temp_num = 0;
  item_noshow();
  show_money();
  // The empty notice is shown first and hidden by the first row with stock: counts of 0 and 3
  // leave row 0 hidden, show row 1 reset to 3 and remove the notice.
  engine::set_shown(no_farmed, true);
  for (std::size_t i = 0; i < farmed_items.size() && i < Zuraviz::farm_item_number.size(); ++i) {
    sell_item_info* r = farmed_items[i];
    const int held = Zuraviz::farm_item_number[i];
    if (!r || held <= 0) continue;
    engine::set_shown(no_farmed, false);
    r->game_object().set_active(true);
    r->reset_to(held);
  }
}

// Checks the index against the counts as well as the rows, because sell_button_click uses it on
// both. The result is also null for an empty slot.
sell_item_info* farmed_item_sell::row(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= farmed_items.size()) return nullptr;
  if (static_cast<std::size_t>(index) >= Zuraviz::farm_item_number.size()) return nullptr;
  return farmed_items[static_cast<std::size_t>(index)];
}

void farmed_item_sell::number_up(int item_index) {
  play_once(updown_click);
  if (sell_item_info* r = row(item_index)) r->raise();
}

void farmed_item_sell::number_down(int item_index) {
  play_once(updown_click);
  if (sell_item_info* r = row(item_index)) r->lower();
}

void farmed_item_sell::up(int item_index) {
  if (sell_item_info* r = row(item_index)) r->refresh_up_arrow();
}

void farmed_item_sell::down(int item_index) {
  if (sell_item_info* r = row(item_index)) r->refresh_down_arrow();
}

void farmed_item_sell::sell_button_click(int item_index) {
  sell_item_info* r = row(item_index);
  if (!r) return;
  play_once(sell_click);
  temp_index = item_index;
  if (r->sell_price_text) r->sell_price_text->text = grouped(r->chosen_price());
  // Number and price are copied before item_UI resets the row to what is left.
  temp_num = r->sell_number;
  temp_money = r->chosen_price();
  receive_money(temp_money);
  // Has to run before item_UI, which sets temp_index to -1 and draws the rows from the reduced
  // counts.
  take_units(Zuraviz::farm_item_number[static_cast<std::size_t>(temp_index)], temp_num);
  item_UI();
  start_routine(reward_effect());
  // Saved after both the payment and the removal, so the stored money and counts belong together.
  data_save();
}

void farmed_item_sell::tab_change() {
  data_save();
  engine::set_shown(farmed_ui, false);
  engine::set_shown(wild_ui, true);
}

void farmed_item_sell::return_to_home() {
  data_save();
  engine::set_shown(return_ui, false);
  engine::set_shown(farmed_ui, false);
  engine::set_shown(wild_ui, false);
}

engine::Routine farmed_item_sell::reward_effect() { return money_gain_effect(plus_money); }

engine::Routine farmed_item_sell::FadeOut(engine::Image* image, float sec) { return fade_out_image(image, sec); }

}  // namespace game

/*
 * Sells the catch in two steps: choosing a row only notes a pending sale and asks whether to bet
 * on it. rsp_no then pays the plain price, while rsp_yes opens the bet and sell_rsp pays by its
 * result; ask_cancel drops the sale. The pending sale is held in temp_index, temp_num and
 * temp_money from the question to the payment. item_UI clears these three, so it may run only
 * after money and units have been settled.
 */
#include "game/store/item_sell.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/save/pref_store.h"
#include "game/farm/amount_text.h"
#include "game/state/Zuraviz.h"
#include "game/state/amounts.h"
#include "game/state/player_save.h"
#include "game/store/betting_rsp.h"
#include "game/store/money_gain_effect.h"
#include "game/store/rsp_rules.h"
#include "game/store/sell_item_info.h"
#include "game/store/store_save.h"

namespace game {

namespace {
void play_once(engine::SoundSource* s) {
  if (s) s->play_once();
}
void set_text(engine::Text* t, std::string s) {
  if (t) t->text = std::move(s);
}
}  // namespace

void item_sell::describe(engine::TypeBuilder<item_sell>& t) {
  t.field("sea_items", &item_sell::sea_items)
      .field("Zuraviz_money", &item_sell::Zuraviz_money)
      .field("sell_click", &item_sell::sell_click)
      .field("updown_click", &item_sell::updown_click)
      .field("other_click", &item_sell::other_click)
      .field("ask_ui", &item_sell::ask_ui)
      .field("rsp_ui", &item_sell::rsp_ui)
      .field("wild_ui", &item_sell::wild_ui)
      .field("farmed_ui", &item_sell::farmed_ui)
      .field("touch_x", &item_sell::touch_x)
      .field("no_wild", &item_sell::no_wild)
      .field("return_ui", &item_sell::return_ui)
      .field("black_bg", &item_sell::black_bg)
      .field("plus_money", &item_sell::plus_money)
      .field("temp_index", &item_sell::temp_index)
      .field("temp_num", &item_sell::temp_num)
      .field("temp_money", &item_sell::temp_money)
      .field("ask_price_text", &item_sell::ask_price_text)
      .field("payout_text", &item_sell::payout_text)
      .op("number_up", &item_sell::number_up)
      .op("number_down", &item_sell::number_down)
      .op("up", &item_sell::up)
      .op("down", &item_sell::down)
      .op("sell_button_click", &item_sell::sell_button_click)
      .op("rsp_no", &item_sell::rsp_no)
      .op("rsp_yes", &item_sell::rsp_yes)
      .op("ask_cancel", &item_sell::ask_cancel)
      .op("sell_rsp", &item_sell::sell_rsp)
      .op("tab_change", &item_sell::tab_change)
      .op("return_to_home", &item_sell::return_to_home);
}

// ---- Page set-up ----

void item_sell::awake() {
  const float volume = load_float(engine().prefs(), keys::effect_volume, defaults::volume, ranges::volume);
  for (engine::SoundSource* s : {sell_click, updown_click, other_click}) {
    if (s) s->set_volume(volume);
  }
  data_load();
  item_noshow();
  item_UI();
}

// Rebuilds the rows at each opening, which also drops a sale left pending.
void item_sell::on_enable() { item_UI(); }

void item_sell::update(float) {
  // The text stays as it is until the bet is decided. The sum comes from the same call with the
  // same temp_money as in sell_rsp, so what is shown matches what is paid.
  if (payout_text && betting_rsp::rsp_result != rsp::none) {
    payout_text->text = "+" + grouped(rsp::payout(betting_rsp::rsp_result, temp_money));
  }
}

// The picture's effect ends with the page; it must not be left half faded.
void item_sell::on_disable() { engine::set_shown(plus_money, false); }

void item_sell::data_load() { read_money_and_catch(engine().prefs()); }

void item_sell::data_save() { write_money_and_catch(engine().prefs()); }

void item_sell::item_noshow() {
  for (sell_item_info* r : sea_items) engine::set_shown(r, false);
}

void item_sell::item_UI() {
  // With the index at -1, pending_row finds nothing, and the payment handlers return without
  // effect.
  temp_money = 0;
  temp_index = -1;
  temp_num = 0;
  item_noshow();
  set_text(Zuraviz_money, grouped(Zuraviz::money));
  // Shown until a row with stock turns up; if all counts are 0, the notice is all that remains.
  engine::set_shown(no_wild, true);
  for (std::size_t i = 0; i < sea_items.size() && i < Zuraviz::sea_item_number.size(); ++i) {
    sell_item_info* r = sea_items[i];
    const int held = Zuraviz::sea_item_number[i];
    if (!r || held <= 0) continue;
    engine::set_shown(no_wild, false);
    r->game_object().set_active(true);
    r->reset_to(held);
  }
}

// ---- The rows ----

sell_item_info* item_sell::row(int index) const {
  // Both lengths are checked because the payment handlers use the same index on the counts.
  if (index < 0 || static_cast<std::size_t>(index) >= sea_items.size()) return nullptr;
  if (static_cast<std::size_t>(index) >= Zuraviz::sea_item_number.size()) return nullptr;
  return sea_items[static_cast<std::size_t>(index)];
}

// Null when no sale is waiting, as row rejects the index -1.
sell_item_info* item_sell::pending_row() const { return row(temp_index); }

void item_sell::number_up(int item_index) {
  if (sell_item_info* r = row(item_index)) r->raise();
}

void item_sell::number_down(int item_index) {
  if (sell_item_info* r = row(item_index)) r->lower();
}

void item_sell::up(int item_index) {
  if (sell_item_info* r = row(item_index)) r->refresh_up_arrow();
}

void item_sell::down(int item_index) {
  if (sell_item_info* r = row(item_index)) r->refresh_down_arrow();
}

// ---- The sale ----

void item_sell::sell_button_click(int item_index) {
  sell_item_info* r = row(item_index);
  if (!r) return;
  engine::set_shown(touch_x, true);
  engine::set_shown(ask_ui, true);
  temp_index = item_index;
  set_text(r->sell_price_text, grouped(r->chosen_price()));
  // The number and price are fixed here, so the sum the player is asked about is the one later
  // paid, even if the row changes in between.
  temp_num = r->sell_number;
  temp_money = r->chosen_price();
  set_text(ask_price_text, grouped(temp_money));
  data_save();
}

void item_sell::rsp_no() {
  // A second tap after the list was rebuilt finds nothing pending.
  if (!pending_row()) return;
  play_once(sell_click);
  // Money and units both change before data_save, so the store never gets one without the other
  // from this sale.
  receive_money(temp_money);
  take_units(Zuraviz::sea_item_number[static_cast<std::size_t>(temp_index)], temp_num);
  engine::set_shown(touch_x, false);
  engine::set_shown(ask_ui, false);
  data_save();
  // Comes after take_units, which still needs temp_index and temp_num, and draws the rows from the
  // new counts.
  item_UI();
  start_routine(reward_effect());
}

// Opens the bet without paying or taking anything; the temp values stay set for sell_rsp.
void item_sell::rsp_yes() {
  // A bet on nothing would still move the betting quests.
  if (!pending_row()) return;
  play_once(other_click);
  engine::set_shown(black_bg, true);
  engine::set_shown(touch_x, false);
  engine::set_shown(ask_ui, false);
  engine::set_shown(rsp_ui, true);
}

// Forgets the sale without rebuilding the list, so the rows keep the numbers chosen in them.
void item_sell::ask_cancel() {
  engine::set_shown(touch_x, false);
  engine::set_shown(ask_ui, false);
  temp_index = -1;
  temp_num = 0;
  temp_money = 0;
}

void item_sell::sell_rsp() {
  // Paying before the bet is decided, or twice, would take units for nothing.
  if (betting_rsp::rsp_result == rsp::none || !pending_row()) return;
  engine::set_shown(black_bg, false);
  engine::set_shown(rsp_ui, false);
  play_once(sell_click);
  // Only the money depends on the result; the units below are taken in full whatever it was.
  receive_money(rsp::payout(betting_rsp::rsp_result, temp_money));
  take_units(Zuraviz::sea_item_number[static_cast<std::size_t>(temp_index)], temp_num);
  start_routine(reward_effect());
  data_save();
  // Clearing temp_index here is what stops a second tap, since the bet's result is not reset in
  // this method.
  item_UI();
}

// ---- Leaving the page ----

void item_sell::tab_change() {
  // The list is not rebuilt here; on_enable does that when the page is next shown.
  data_save();
  engine::set_shown(wild_ui, false);
  engine::set_shown(farmed_ui, true);
}

void item_sell::return_to_home() {
  data_save();
  engine::set_shown(return_ui, false);
  engine::set_shown(wild_ui, false);
  engine::set_shown(farmed_ui, false);
  // Drops a sale still pending, so it cannot be paid after the player has left.
  item_UI();
}

engine::Routine item_sell::reward_effect() { return money_gain_effect(plus_money); }

engine::Routine item_sell::FadeOut(engine::Image* image, float sec) { return fade_out_image(image, sec); }

}  // namespace game

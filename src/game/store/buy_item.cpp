/*
 * Sells the store's consumables. buy_click takes the price from the purse, adds one unit to
 * Zuraviz::item_inven, then refreshes the money, the buttons and the counts, and inven_UI saves at
 * the end. A slot number means the same item in store_items, inven_text and Zuraviz::item_inven,
 * so their orders must agree. update repeats the price and money display every frame.
 */
#include "game/store/buy_item.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/save/pref_store.h"
#include "game/farm/amount_text.h"
#include "game/state/Zuraviz.h"
#include "game/state/amounts.h"
#include "game/state/player_save.h"
#include "game/store/store_item_info.h"
#include "game/store/store_save.h"

namespace game {

namespace {
// Labels of a row beyond this many are left untouched.
constexpr std::size_t kPriceLabels = 2;
void play_once(engine::SoundSource* s) {
  if (s) s->play_once();
}
}  // namespace

void buy_item::describe(engine::TypeBuilder<buy_item>& t) {
  t.field("store_items", &buy_item::store_items)
      .field("inven_text", &buy_item::inven_text)
      .field("Zuraviz_money", &buy_item::Zuraviz_money)
      .field("equip_ui", &buy_item::equip_ui)
      .field("item_ui", &buy_item::item_ui)
      .field("return_ui", &buy_item::return_ui)
      .field("buy_click_sound", &buy_item::buy_click_sound)
      .field("other_click", &buy_item::other_click)
      .field("item_info", &buy_item::item_info)
      .op("buy_click", &buy_item::buy_click)
      .op("show_info", &buy_item::show_info)
      .op("tab_change", &buy_item::tab_change)
      .op("return_to_home", &buy_item::return_to_home)
      .op("init_inven", &buy_item::init_inven);
}

void buy_item::awake() {
  inven_UI();
  const float volume = load_float(engine().prefs(), keys::effect_volume, defaults::volume, ranges::volume);
  for (engine::SoundSource* s : {buy_click_sound, other_click}) {
    if (s) s->set_volume(volume);
  }
}

// The money shows on the page from its first frame, also after an upgrade
// on the equipment page.
void buy_item::update(float) {
  check_price();
  show_money();
}

// Checks the slot against both the rows and the counts, which lets buy_click index item_inven
// directly. The row found may itself be null.
store_item_info* buy_item::row(int slot) const {
  if (slot < 0 || static_cast<std::size_t>(slot) >= store_items.size()) return nullptr;
  if (static_cast<std::size_t>(slot) >= Zuraviz::item_inven.size()) return nullptr;
  return store_items[static_cast<std::size_t>(slot)];
}

void buy_item::show_money() {
  if (Zuraviz_money) Zuraviz_money->text = grouped(Zuraviz::money);
}

void buy_item::check_price() {
  for (store_item_info* r : store_items) {
    if (!r) continue;
    for (std::size_t k = 0; k < r->price_text.size() && k < kPriceLabels; ++k) {
      if (r->price_text[k]) r->price_text[k]->text = grouped(r->price);
    }
    // A price equal to the whole purse is affordable: 500 won buys an item at 500.
    const bool affordable = Zuraviz::money >= r->price;
    engine::set_shown(r->enable_btn, affordable);
    engine::set_shown(r->disable_btn, !affordable);
  }
}

void buy_item::buy_click(int item) {
  store_item_info* r = row(item);
  // The usable button stays up until this frame's check: a second tap in the
  // same frame must not buy on credit.
  if (!r || !spend_money(r->price)) return;
  play_once(buy_click_sound);
  // Reached only after the payment went through, so a refused purchase changes no count and plays
  // no sound.
  add_units(Zuraviz::item_inven[static_cast<std::size_t>(item)], 1);
  show_money();
  check_price();
  // Last, because it also saves: the store then gets the new purse and the new count together.
  inven_UI();
}

// Saves as well as refreshing the labels, so awake writes to the store too.
void buy_item::inven_UI() {
  for (std::size_t i = 0; i < inven_text.size() && i < Zuraviz::item_inven.size(); ++i) {
    if (inven_text[i]) inven_text[i]->text = std::to_string(Zuraviz::item_inven[i]);
  }
  data_save();
}

// The click sounds even for an item without a panel. A second call for the same item closes its
// panel again.
void buy_item::show_info(int item) {
  play_once(other_click);
  if (item < 0 || static_cast<std::size_t>(item) >= item_info.size()) return;
  if (engine::GameObject* panel = item_info[static_cast<std::size_t>(item)]) panel->set_active(!panel->active_self());
}

// Clears only the counts in memory, and only for slots that have a row; the labels and the store
// follow with the next inven_UI.
void buy_item::init_inven() {
  for (std::size_t i = 0; i < store_items.size() && i < Zuraviz::item_inven.size(); ++i) Zuraviz::item_inven[i] = 0;
}

void buy_item::tab_change() {
  engine::set_shown(item_ui, false);
  engine::set_shown(equip_ui, true);
}

// Hides both pages, so it works from either tab, and saves first.
void buy_item::return_to_home() {
  data_save();
  engine::set_shown(return_ui, false);
  engine::set_shown(equip_ui, false);
  engine::set_shown(item_ui, false);
}

void buy_item::data_save() { write_money_and_consumables(engine().prefs()); }

}  // namespace game

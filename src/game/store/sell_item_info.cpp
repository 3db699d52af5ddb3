/*
 * Keeps a row's chosen count, its price and their labels in step. raise and lower change count and
 * price together and then redraw both, while the two refresh methods only derive the arrows and
 * the sale button from the count, so they have to run after it changes. Missing buttons and labels
 * are skipped.
 */
#include "game/store/sell_item_info.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/saturating.h"
#include "game/farm/amount_text.h"
#include "game/state/amounts.h"

namespace game {

namespace {
void set_text(engine::Text* t, std::string s) {
  if (t) t->text = std::move(s);
}
void set_usable(engine::Button* b, bool usable) {
  if (b) b->set_interactable(usable);
}
}  // namespace

void sell_item_info::describe(engine::TypeBuilder<sell_item_info>& t) {
  t.field("sell_number", &sell_item_info::sell_number)
      .field("total_number", &sell_item_info::total_number)
      .field("sell_price", &sell_item_info::sell_price)
      .field("raw_price", &sell_item_info::raw_price)
      .field("number_up_button", &sell_item_info::number_up_button)
      .field("number_down_button", &sell_item_info::number_down_button)
      .field("sell_button", &sell_item_info::sell_button)
      .field("sell_number_text", &sell_item_info::sell_number_text)
      .field("total_number_text", &sell_item_info::total_number_text)
      .field("sell_price_text", &sell_item_info::sell_price_text);
}

void sell_item_info::reset_to(int held) {
  sell_number = 0;
  sell_price = 0;
  total_number = held;
  set_text(sell_number_text, std::to_string(sell_number));
  // The other methods here leave this label alone, so a new held count shows only after a reset.
  set_text(total_number_text, std::to_string(total_number));
  set_text(sell_price_text, std::to_string(sell_price));
  set_sale_enabled(false);
}

void sell_item_info::raise() {
  if (sell_number < total_number) {
    set_sale_enabled(true);
    ++sell_number;
    sell_price = engine::saturating_add(sell_price, raw_price);
  } else {
    set_sale_enabled(false);
    sell_number = 0;
    sell_price = 0;
  }
  show_choice();
}

void sell_item_info::lower() {
  if (sell_number <= 0) {
    set_sale_enabled(true);
    sell_number = total_number;
    // Coming round from none sets the whole price at once: 3 held at 200 each become 3 chosen for
    // 600.
    sell_price = price_of(total_number, raw_price);
  } else {
    // Tested before the decrement: a count of 1 is about to become 0, which leaves nothing to
    // sell.
    set_sale_enabled(sell_number != 1);
    --sell_number;
    sell_price = engine::saturating_sub(sell_price, raw_price);
  }
  show_choice();
}

void sell_item_info::refresh_up_arrow() {
  if (!number_up_button) return;
  number_up_button->game_object().set_active(true);
  set_usable(number_up_button, sell_number < total_number);
}

void sell_item_info::refresh_down_arrow() {
  if (number_down_button) {
    number_down_button->game_object().set_active(true);
    set_usable(number_down_button, sell_number > 0);
  }
  // Outside the null test, so a row without a down arrow still gets its sale button updated.
  set_sale_enabled(sell_number > 0);
}

// Works from the count and the unit price, so it does not depend on the running sell_price.
int sell_item_info::chosen_price() const { return price_of(sell_number, raw_price); }

void sell_item_info::set_sale_enabled(bool enabled) { set_usable(sell_button, enabled); }

void sell_item_info::show_choice() {
  set_text(sell_number_text, std::to_string(sell_number));
  set_text(sell_price_text, grouped(sell_price));
}

}  // namespace game

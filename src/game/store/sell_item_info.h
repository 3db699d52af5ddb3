#pragma once

#include "engine/core/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

/// One row of a selling list (the catch page and the produce page): how many
/// units of one resource are chosen for sale out of those held, and at what
/// price. Row i sells resource i; its list price is scene data.
class sell_item_info : public engine::Component {
 public:
  int sell_number = 0;
  int total_number = 0;
  int sell_price = 0;
  int raw_price = 0;  ///< list price of one unit; never changed by code
  engine::Button* number_up_button = nullptr;
  engine::Button* number_down_button = nullptr;
  engine::Button* sell_button = nullptr;
  engine::Text* sell_number_text = nullptr;
  engine::Text* total_number_text = nullptr;
  engine::Text* sell_price_text = nullptr;

  static void describe(engine::TypeBuilder<sell_item_info>& t);

  /// The list was rebuilt: `held` units, none chosen, the sale disabled.
  void reset_to(int held);
  /// One more unit, or from all held back round to none.
  void raise();
  /// One fewer unit, or from none round to all held.
  void lower();
  /// Shows the up arrow, usable while more can be chosen.
  void refresh_up_arrow();
  /// Shows the down arrow, usable while some are chosen; the sale likewise.
  void refresh_down_arrow();
  /// The row's list price for the units chosen.
  int chosen_price() const;
  void set_sale_enabled(bool enabled);

 private:
  void show_choice();
};

}  // namespace game

#pragma once

#include <vector>

#include "engine/core/type_registry.h"
#include "engine/ui/text.h"

namespace engine {
class GameObject;
}

namespace game {

/// The layout of the board's entries: its children, in order, stacked in rows
/// from `first_row_y` down, a page of `rows_per_page` at a time, with the page
/// buttons shown only while there is more than one page.
class quest_board_list : public engine::Component {
 public:
  float first_row_y = 0;
  float row_height = 80;
  int rows_per_page = 5;
  engine::GameObject* prev_page_button = nullptr;
  engine::GameObject* next_page_button = nullptr;
  engine::Text* page_text = nullptr;
  /// Shown while the board holds no entry.
  engine::GameObject* empty_note = nullptr;
  /// The page shown, from 0; kept within the pages there are.
  int page = 0;

  static void describe(engine::TypeBuilder<quest_board_list>& t);
  void update(float dt) override;

  /// Places and shows the entries of the current page, hides the rest.
  void arrange();
  void next_page();
  void prev_page();
  /// Turns to the page holding entry `position` (0 is the first entry).
  void show_entry(int position);
  /// The entries in board order, those about to be removed left out.
  std::vector<engine::GameObject*> entries() const;
  int page_count() const;
};

}  // namespace game

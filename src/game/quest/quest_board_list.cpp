/*
 * Lays out the object's children as a paged list. The children themselves are the data, read
 * afresh by entries on each pass, so nothing has to be registered when one is added or removed.
 * Page changes only set page and leave it to arrange, which also runs every frame, to bring it
 * into range and apply it.
 */
#include "game/quest/quest_board_list.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"

namespace game {

void quest_board_list::describe(engine::TypeBuilder<quest_board_list>& t) {
  t.field("first_row_y", &quest_board_list::first_row_y)
      .field("row_height", &quest_board_list::row_height)
      .field("rows_per_page", &quest_board_list::rows_per_page)
      .field("prev_page_button", &quest_board_list::prev_page_button)
      .field("next_page_button", &quest_board_list::next_page_button)
      .field("page_text", &quest_board_list::page_text)
      .field("empty_note", &quest_board_list::empty_note)
      .field("page", &quest_board_list::page)
      .op("next_page", &quest_board_list::next_page)
      .op("prev_page", &quest_board_list::prev_page);
}

void quest_board_list::update(float) { arrange(); }

std::vector<engine::GameObject*> quest_board_list::entries() const {
  std::vector<engine::GameObject*> out;
  for (const auto& child : game_object().children()) {
    if (!child->destroy_pending()) out.push_back(child.get());
  }
  return out;
}

int quest_board_list::page_count() const {
  const int rows = std::max(1, rows_per_page);
  const int n = static_cast<int>(entries().size());
  // Rounds up: 11 entries at 5 rows give (11 + 4) / 5 = 3 pages. No entries give 0, raised to 1 so
  // that the clamp in arrange has a valid range.
  return std::max(1, (n + rows - 1) / rows);
}

void quest_board_list::arrange() {
  const int rows = std::max(1, rows_per_page);
  const int pages = page_count();
  // Catches a step past either end, and a page that vanished because entries were removed.
  page = std::clamp(page, 0, pages - 1);
  const auto list = entries();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const int position = static_cast<int>(i);
    const bool on_page = position / rows == page;
    engine::GameObject* entry = list[i];
    if (entry->active_self() != on_page) entry->set_active(on_page);
    auto& p = entry->transform().local_position;
    // With 5 rows of height 80, entry 7 is on page 1 in row 2, at first_row_y - 160.
    p = {0, first_row_y - static_cast<float>(position % rows) * row_height, 0};
  }
  engine::set_shown(prev_page_button, pages > 1 && page > 0);
  engine::set_shown(next_page_button, pages > 1 && page < pages - 1);
  if (page_text) page_text->text = pages > 1 ? std::to_string(page + 1) + "/" + std::to_string(pages) : "";
  engine::set_shown(page_text, pages > 1);
  engine::set_shown(empty_note, list.empty());
}

void quest_board_list::next_page() {
  ++page;
  arrange();
}

void quest_board_list::prev_page() {
  --page;
  arrange();
}

void quest_board_list::show_entry(int position) {
  if (position < 0) return;
  page = position / std::max(1, rows_per_page);
  arrange();
}

}  // namespace game

/*
 * Claims finished daily quests by reading their state from the game's quest list and tapping
 * through the board's panel and popups. claimable gives indices into that list; claim takes them,
 * opens the panel and asks show_entry to page to each quest's entry. The state is read before and
 * after the claim tap, so the returned count rests on what the game recorded and not on the taps
 * made.
 */
#include "bots/play/quest_board.h"

#include <string>

#include "bots/harness/eyes.h"
#include "bots/harness/hands.h"
#include "bots/play/farm.h"
#include "game/quest/quest_Data.h"
#include "game/quest/quest_board_list.h"
#include "game/quest/quest_manager.h"

namespace bots::quest_board {

namespace {

// claim tests for this value twice: before opening a popup, and after the tap, where it means the
// quest was not paid.
constexpr int kDoneState = 2;
constexpr double kPanelSeconds = 1;
// The reward rises for a third of a second, then rests before the popup closes.
constexpr double kRewardSeconds = 2;

game::quest_manager* board(Eyes& eyes) { return eyes.component<game::quest_manager>("quest_manager"); }
game::quest_board_list* list(Eyes& eyes) { return eyes.component<game::quest_board_list>("panel_quest/entries"); }

/// Turns the board's pages until the entry of daily quest `quest` shows; its path, or empty.
std::string show_entry(Hands& hands, Eyes& eyes, int quest) {
  const std::string name = std::to_string(quest);
  // The bound of eight turns makes a board that never reaches the page end in BotStuck instead of
  // looping forever. The list is read afresh on each turn because the tap changes the page.
  for (int turns = 0; turns < 8; ++turns) {
    const game::quest_board_list* l = list(eyes);
    if (!l) return {};
    const auto entries = l->entries();
    int position = -1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      // An entry's name is the quest's index in decimal, so quest 3 is the entry named "3".
      if (entries[i] && entries[i]->name() == name) position = static_cast<int>(i);
    }
    if (position < 0) return {};
    // Pages count from zero: with 4 rows, position 9 is on page 2. The max keeps a row count of
    // zero from dividing by zero.
    const int page = position / std::max(1, l->rows_per_page);
    if (page == l->page && entries[static_cast<std::size_t>(position)]->active_in_hierarchy()) {
      return "/" + entries[static_cast<std::size_t>(position)]->path();
    }
    hands.tap(page > l->page ? "panel_quest/page_next" : "panel_quest/page_prev");
  }
  throw BotStuck("the board's pages never showed quest " + name);
}

}  // namespace

std::vector<int> claimable(Eyes& eyes) {
  std::vector<int> out;
  const auto& quests = game::quest_Data::daily_quest_list;
  for (std::size_t i = 0; i < quests.size(); ++i) {
    if (quests[i].state == kDoneState) out.push_back(static_cast<int>(i));
  }
  (void)eyes;
  return out;
}

int claim(Hands& hands, Eyes& eyes, const std::vector<int>& quests) {
  if (quests.empty()) return 0;
  farm::settle(hands, eyes);
  hands.tap("quest_button");
  hands.wait_until([&] { return eyes.shown("panel_quest"); }, kPanelSeconds, "the quest board");
  int paid = 0;
  for (int quest : quests) {
    // The indices were gathered before the board opened, so the state is checked again; a quest no
    // longer claimable is passed over and not counted.
    if (game::quest_Data::daily_quest_list[static_cast<std::size_t>(quest)].state != kDoneState) continue;
    const std::string entry = show_entry(hands, eyes, quest);
    if (entry.empty()) continue;
    hands.tap(entry + "/touch");
    const game::quest_manager* b = board(eyes);
    // The popup is read through the manager on each check, so one that is still null counts as not
    // shown.
    hands.wait_until([&] { return b->popup && b->popup->active_in_hierarchy(); }, kPanelSeconds, "the quest's popup");
    const std::string popup = "/" + b->popup->path();
    hands.tap_usable(popup + "/claim");
    if (game::quest_Data::daily_quest_list[static_cast<std::size_t>(quest)].state == kDoneState) {
      // The claim found the delivery spent since the check: the popup stays, the quest reopens.
      hands.tap(popup + "/close");
      continue;
    }
    ++paid;
    hands.wait_until([&] { return !b->popup->active_in_hierarchy(); }, kRewardSeconds, "the reward to rise");
  }
  hands.tap("panel_quest/close");
  hands.wait_until([&] { return !eyes.shown("panel_quest"); }, kPanelSeconds, "the board to close");
  return paid;
}

}  // namespace bots::quest_board

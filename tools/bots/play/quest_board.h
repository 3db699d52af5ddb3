#pragma once

#include <vector>

namespace bots {

class Hands;
class Eyes;

/// The farm's quest board, as a player claims rewards on it.
namespace quest_board {

/// The daily quests on the board whose reward can be claimed, by index.
std::vector<int> claimable(Eyes& eyes);
/// Opens the board, claims `quests` one by one through their popups (turning
/// its pages as needed) and closes it again. Returns how many paid.
int claim(Hands& hands, Eyes& eyes, const std::vector<int>& quests);

}  // namespace quest_board
}  // namespace bots

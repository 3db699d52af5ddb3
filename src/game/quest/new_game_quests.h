#pragma once

#include <vector>

#include "game/quest/quest_forms.h"

namespace game {

/// Number of daily quests: one for each day from 1 to 29.
inline constexpr int kDailyQuestCount = 29;
/// Number of quests in the tutorial chain.
inline constexpr int kTutorialQuestCount = 3;
/// The givers a daily quest's `person` may name (index 0 of the pictures is unused).
inline constexpr int kFirstPerson = 1;
inline constexpr int kLastPerson = 2;

/// The tutorial chain of a new game: dive, farm, visit the store, all off the board.
std::vector<Tutorial_quest_form> new_tutorial_quests();
/// The 29 daily quests of a new game, index i for day i + 1, all off the board with an empty progress line.
std::vector<Daily_quest_form> new_daily_quests();

}  // namespace game

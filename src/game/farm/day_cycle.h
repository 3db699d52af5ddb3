#pragma once

namespace engine {
class PrefStore;
}

namespace game {

// The day's end, shared by both remittances: the next day begins, the next
// daily quest may be handed out, and the game may end.

/// Stamina after a remittance.
inline constexpr float kFullStamina = 100;

enum class Ending { none, bad, happy };

/// Full stamina, daylight, one day more (the `Zuraviz` statics), and
/// "questReady" = 1 so the new day's daily quest is handed out.
void advance_day(engine::PrefStore& store);
/// What follows a remittance: the happy ending once the debt is paid, the bad
/// one when the last day comes with debt left.
Ending ending_after_remittance(int day, int limit_day, int debt);
/// An ad is asked for after each remittance that makes the day number even.
constexpr bool ad_after_remittance(int day) { return day % 2 == 0; }

}  // namespace game

#pragma once

#include <vector>

#include "engine/core/type_registry.h"
#include "game/quest/quest_forms.h"

namespace game {

/// The two quest lists, shared by every scene for the whole process, and the
/// farm object ("quest_Data") that a new game calls `newStart` on.
class quest_Data : public engine::Component {
 public:
  /// The tutorial chain in order: 0 dive, 1 farm, 2 visit the store.
  static inline std::vector<Tutorial_quest_form> tutorial_quest_list;
  /// Index i is the daily quest of day i + 1.
  static inline std::vector<Daily_quest_form> daily_quest_list;

  /// Indices other Parts of the game address the lists by.
  enum Tutorial { tutorial_dive = 0, tutorial_farm = 1, tutorial_store = 2 };

  static void describe(engine::TypeBuilder<quest_Data>& t);

  /// A new game: deletes the stored lists, refills both with the new game's
  /// records (all off the board) and opens the first tutorial dialogue on the
  /// object "tutorial_quest" when the scene has one. Does not write the lists.
  void newStart();

  /// A daily quest is open while handed out and not yet done (state 0 or 1).
  /// False for an index the list does not hold.
  static bool daily_open(int index);
  /// The state of tutorial quest `index`, or -1 when the list does not hold it.
  static int tutorial_state(int index);
  /// Fills a list that is still empty with the new game's records (all off the
  /// board): a game whose stored lists were lost goes on with every quest to come.
  static void ensure_lists();
  /// Empties both lists (program start), for tests.
  static void reset_statics();
};

}  // namespace game

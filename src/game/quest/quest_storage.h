#pragma once

#include <string>
#include <vector>

#include "game/quest/quest_forms.h"

namespace engine {
class PrefStore;
}

namespace game {

/// {"tutorial_list":[{"state":..,"summary":..,"type":..},...]}, compact.
std::string tutorial_list_json(const Tutorial_Serialization& list);
/// {"daily_list":[{"state":..,"summary":..,"type":..,"person":..,"text":..,"todo":..,"reward":..},...]}, compact.
std::string daily_list_json(const Daily_Serialization& list);

/// What reading one stored list gave: the records, and what had to be mended.
template <class Form>
struct ReadList {
  std::vector<Form> list;
  /// Empty when the text was read whole; otherwise one line saying what was rebuilt.
  std::string note;
};

/// Reads a stored tutorial list. A text that does not parse, a record count
/// other than three, a field of the wrong type or a state outside -1..2 never
/// fails: what can be read safely is kept and the rest is taken from the new
/// game's table.
ReadList<Tutorial_quest_form> read_tutorial_list(const std::string& text);
/// The same for the 29 daily quests; a `person` outside 1..2 is taken from the table too.
ReadList<Daily_quest_form> read_daily_list(const std::string& text);

/// Writes both lists (tutorial first) when both hold records; otherwise leaves
/// the store alone, so a refresh before the lists are loaded can't wipe them.
/// Does not flush.
void save_quest_lists(engine::PrefStore& store);
/// Replaces the two global lists by the stored ones when "tutorial_quest" is
/// not "new"; otherwise the lists in memory stay. Mends damage as the readers
/// above do and logs one line per mended list (never the texts).
void load_quest_lists(const engine::PrefStore& store);

}  // namespace game

// The stored quest lists' readers: any text gives whole lists within their
// ranges, and a list written back reads back unchanged.
#include "fuzz_target.h"
#include "game/quest/new_game_quests.h"
#include "game/quest/quest_storage.h"

namespace {

// Both ends count: -1, 0, 1 and 2 are the states a list may hold.
bool state_in_range(int state) { return state >= -1 && state <= 2; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(fuzz::text_of(data, size));

  const auto tutorial = game::read_tutorial_list(text);
  // The length is that of a new game's list whatever the input holds, even when it is empty or no
  // list at all.
  if (tutorial.list.size() != game::new_tutorial_quests().size()) fuzz::fail("tutorial list of the wrong length");
  for (const auto& q : tutorial.list) {
    if (!state_in_range(q.state)) fuzz::fail("tutorial state out of range");
  }
  // The second pass reads what the first one kept, not the raw input. The first read may mend
  // things and leave a note; after that the text must need no mending.
  const auto tutorial_again = game::read_tutorial_list(game::tutorial_list_json(game::Tutorial_Serialization(tutorial.list)));
  if (!tutorial_again.note.empty()) fuzz::fail("a written tutorial list needed mending");
  // Comparing the two written texts covers each field that is stored, without comparing quests
  // member by member.
  if (game::tutorial_list_json(game::Tutorial_Serialization(tutorial_again.list)) !=
      game::tutorial_list_json(game::Tutorial_Serialization(tutorial.list))) {
    fuzz::fail("a written tutorial list read back different");
  }

  // The same input goes through the daily reader too, so one corpus serves both. Daily quests also
  // carry a person, whose range includes both ends.
  const auto daily = game::read_daily_list(text);
  if (daily.list.size() != game::new_daily_quests().size()) fuzz::fail("daily list of the wrong length");
  for (const auto& q : daily.list) {
    if (!state_in_range(q.state)) fuzz::fail("daily state out of range");
    if (q.person < game::kFirstPerson || q.person > game::kLastPerson) fuzz::fail("daily person out of range");
  }
  const auto daily_again = game::read_daily_list(game::daily_list_json(game::Daily_Serialization(daily.list)));
  if (!daily_again.note.empty()) fuzz::fail("a written daily list needed mending");
  if (game::daily_list_json(game::Daily_Serialization(daily_again.list)) !=
      game::daily_list_json(game::Daily_Serialization(daily.list))) {
    fuzz::fail("a written daily list read back different");
  }
  return 0;
}

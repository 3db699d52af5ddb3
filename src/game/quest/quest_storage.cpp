/*
 * Converts the two global quest lists to compact JSON in the preference store and back again.
 * Saving passes each list through its serializer and does nothing while either list is empty.
 * Loading lets the tutorial key decide for both lists, then lays each stored record over the new
 * game's record at the same index, field by field. A damaged text therefore still gives a list of
 * the table's length, and a note for the log.
 */
#include "game/quest/quest_storage.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/save/pref_store.h"
#include "game/quest/new_game_quests.h"
#include "game/quest/quest_Data.h"
#include "game/state/player_save.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// Both bounds are inclusive. A stored state of 3 counts as a miss and leaves the table's state in
// place.
constexpr int kLowestState = -1;
constexpr int kHighestState = 2;

// An indent of -1 puts the text on a single line. The replace handler swaps invalid UTF-8 for the
// replacement character, where the default handler would throw and abort the save.
std::string compact(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

/// Takes `j[name]` into `out` when it holds the right kind of value; counts a miss otherwise.
class FieldReader {
 public:
  explicit FieldReader(const Json& record) : record_(record) {}
  void text(const char* name, std::string& out) {
    const auto it = record_.find(name);
    if (it != record_.end() && it->is_string()) {
      out = it->get<std::string>();
    } else {
      ++misses_;
    }
  }
  // The value is compared as long long before it is narrowed: 4294967297 would become 1 as an int
  // and pass for a valid state. A number written as 1.0 is a float in JSON and counts as a miss.
  void integer(const char* name, int& out, int lowest, int highest) {
    const auto it = record_.find(name);
    if (it != record_.end() && it->is_number_integer() && it->get<long long>() >= lowest && it->get<long long>() <= highest) {
      out = static_cast<int>(it->get<long long>());
    } else {
      ++misses_;
    }
  }
  int misses() const { return misses_; }

 private:
  // Held by reference, so the parsed document must outlive the reader; in read_list both are
  // locals and the document is declared first.
  const Json& record_;
  int misses_ = 0;
};

/// The array under `member` of the parsed text, or null with `note` saying why.
const Json* stored_array(const Json& root, const char* member, std::string& note) {
  // Parsing runs with exceptions off, so malformed text arrives here as a discarded value.
  if (root.is_discarded() || !root.is_object()) {
    note = "cannot be read";
    return nullptr;
  }
  const auto it = root.find(member);
  if (it == root.end() || !it->is_array()) {
    note = std::string("has no ") + member;
    return nullptr;
  }
  // Points into `root`, and is valid only while the caller keeps that document alive.
  return &*it;
}

/// Reads each stored record over the table's record of the same index.
template <class Form, class ReadFields>
ReadList<Form> read_list(const std::string& text, const char* member, std::vector<Form> table, ReadFields read_fields) {
  ReadList<Form> result;
  result.list = std::move(table);
  const Json root = Json::parse(text, nullptr, false);
  const Json* records = stored_array(root, member, result.note);
  if (!records) return result;
  int mended = 0;
  // The table's length drives the loop, so surplus stored records are ignored and missing ones
  // keep the table's content. With a table of three and two stored records, the third stays as the
  // table has it.
  for (std::size_t i = 0; i < result.list.size(); ++i) {
    if (i >= records->size() || !(*records)[i].is_object()) {
      ++mended;
      continue;
    }
    FieldReader reader((*records)[i]);
    // A missed field keeps the table's value while its neighbours are still taken, so one record
    // can mix both sources.
    read_fields(reader, result.list[i]);
    if (reader.misses() > 0) ++mended;
  }
  // A wrong record count takes precedence over the mended count, as the note holds one message.
  if (records->size() != result.list.size()) {
    result.note = "holds " + std::to_string(records->size()) + " records instead of " + std::to_string(result.list.size());
  } else if (mended > 0) {
    result.note = std::to_string(mended) + " record(s) mended from the table";
  }
  return result;
}

}  // namespace

std::string tutorial_list_json(const Tutorial_Serialization& list) {
  Json records = Json::array();
  // Each inner pair starts with a string, which makes the library build an object from the braces
  // instead of an array.
  for (const auto& q : list.toList()) records.push_back(Json{{"state", q.state}, {"summary", q.summary}, {"type", q.type}});
  return compact(Json{{"tutorial_list", std::move(records)}});
}

std::string daily_list_json(const Daily_Serialization& list) {
  Json records = Json::array();
  for (const auto& q : list.toList()) {
    records.push_back(Json{{"state", q.state},
                           {"summary", q.summary},
                           {"type", q.type},
                           {"person", q.person},
                           {"text", q.text},
                           {"todo", q.todo},
                           {"reward", q.reward}});
  }
  return compact(Json{{"daily_list", std::move(records)}});
}

ReadList<Tutorial_quest_form> read_tutorial_list(const std::string& text) {
  return read_list(text, "tutorial_list", new_tutorial_quests(), [](FieldReader& r, Tutorial_quest_form& q) {
    r.integer("state", q.state, kLowestState, kHighestState);
    r.text("summary", q.summary);
    r.text("type", q.type);
  });
}

ReadList<Daily_quest_form> read_daily_list(const std::string& text) {
  return read_list(text, "daily_list", new_daily_quests(), [](FieldReader& r, Daily_quest_form& q) {
    r.integer("state", q.state, kLowestState, kHighestState);
    r.text("summary", q.summary);
    r.text("type", q.type);
    r.integer("person", q.person, kFirstPerson, kLastPerson);
    r.text("text", q.text);
    r.text("todo", q.todo);
    r.text("reward", q.reward);
  });
}

void save_quest_lists(engine::PrefStore& store) {
  if (quest_Data::tutorial_quest_list.empty() || quest_Data::daily_quest_list.empty()) return;
  store.set_string(keys::tutorial_quest, tutorial_list_json(Tutorial_Serialization(quest_Data::tutorial_quest_list)));
  store.set_string(keys::daily_quest, daily_list_json(Daily_Serialization(quest_Data::daily_quest_list)));
}

void load_quest_lists(const engine::PrefStore& store) {
  const std::string tutorial_text = store.get_string(keys::tutorial_quest, keys::no_quest_lists);
  if (tutorial_text == keys::no_quest_lists) return;
  // If only this key is absent, its default "new" is not valid JSON, so the daily list comes from
  // the table with the note "cannot be read".
  const std::string daily_text = store.get_string(keys::daily_quest, keys::no_quest_lists);
  auto tutorial = read_tutorial_list(tutorial_text);
  auto daily = read_daily_list(daily_text);
  if (!tutorial.note.empty()) std::fprintf(stderr, "stored tutorial quests %s\n", tutorial.note.c_str());
  if (!daily.note.empty()) std::fprintf(stderr, "stored daily quests %s\n", daily.note.c_str());
  quest_Data::tutorial_quest_list = Tutorial_Serialization(std::move(tutorial.list)).toList();
  quest_Data::daily_quest_list = Daily_Serialization(std::move(daily.list)).toList();
}

}  // namespace game

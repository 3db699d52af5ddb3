/*
 * Turns one language's JSON into lookup structures and answers from them. from_json splits the
 * entries by key: plain keys go into a hash map, keys with holes become patterns sorted once at
 * the end. translate tries the map first and then the patterns in that order, filling the first
 * that matches.
 */
#include "engine/text/string_table.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {

StringTable StringTable::from_json(const nlohmann::json& j, const std::string& source) {
  // The order of the tests matters: indexing a const JSON object by a key it lacks is undefined,
  // so contains comes first.
  if (!j.is_object() || !j.contains("texts") || !j["texts"].is_object()) {
    throw std::runtime_error(source + ": a string table is an object with a \"texts\" object");
  }
  StringTable table;
  if (j.contains("name") && j["name"].is_string()) table.name_ = j["name"].get<std::string>();
  if (j.contains("units") && j["units"].is_object()) {
    const nlohmann::json& u = j["units"];
    // A unit left out of the file keeps its default.
    table.units_.hours = u.value("hours", table.units_.hours);
    table.units_.minutes = u.value("minutes", table.units_.minutes);
    table.units_.seconds = u.value("seconds", table.units_.seconds);
    table.units_.joiner = u.value("joiner", table.units_.joiner);
  }
  for (const auto& [key, value] : j["texts"].items()) {
    if (!value.is_string()) throw std::runtime_error(source + ": \"" + key + "\" is not shown as a text");
    const std::string shown = value.get<std::string>();
    table.keys_.push_back(key);
    if (TextPattern::has_holes(key)) {
      try {
        table.patterns_.emplace_back(key, shown);
      } catch (const std::invalid_argument& e) {
        throw std::runtime_error(source + ": " + e.what());
      }
    } else {
      table.exact_[key] = shown;
    }
  }
  // Puts the more specific pattern first: "{0} Nursery" has 8 literal characters and is tried
  // before "{0}s" with 1. Equal lengths keep the order in which they were read.
  std::stable_sort(table.patterns_.begin(), table.patterns_.end(),
                   [](const TextPattern& a, const TextPattern& b) { return a.literal_length() > b.literal_length(); });
  return table;
}

std::optional<std::string> StringTable::translate(std::string_view text) const {
  if (auto it = exact_.find(std::string(text)); it != exact_.end()) return it->second;
  for (const TextPattern& p : patterns_) {
    if (auto caught = p.match(text)) {
      return p.fill(
          *caught,
          [this](const std::string& name) -> const std::string& {
            // Only the exact entries are searched, so a caught name is never itself matched
            // against patterns. The returned reference points into the map or at the caught
            // string, and both outlive the fill.
            auto hit = exact_.find(name);
            return hit != exact_.end() ? hit->second : name;
          },
          units_);
    }
  }
  return std::nullopt;
}

}  // namespace engine

#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/save/pref_store.h"

namespace engine {

using PrefEntries = std::map<std::string, PrefStore::Value, std::less<>>;

/// The text of a save file: one JSON object
/// {"format":1,"ints":{...},"floats":{...},"strings":{...}}, indented so it can
/// be edited by hand. Floats are written in their shortest exact form, so every
/// finite 32-bit float reads back bit for bit. Never throws for finite floats;
/// bytes that are not UTF-8 in keys or strings are written as U+FFFD.
std::string serialise_prefs(const PrefEntries& entries);

/// What could be read from a save file's text.
struct ParsedPrefs {
  enum class Outcome {
    clean,           ///< every entry was read
    partly_damaged,  ///< some entries were dropped; `entries` holds the rest
    unreadable,      ///< not JSON or not our shape; `entries` is empty
  };
  Outcome outcome = Outcome::clean;
  PrefEntries entries;
  /// Entries (or whole sections and unknown members) that were dropped.
  std::size_t dropped = 0;
  /// Why, for the log: never quotes a value.
  std::string problem;
};

/// Reads a save file's text without throwing, value by value: the structure
/// (braces, colons, commas) must be whole, but a value that cannot be taken
/// (1e400, a lone "\ud800", a nested list) drops only its own key. An int is
/// a JSON number whose value is a whole number in the 32-bit range (66000.0
/// and 6.6e4 are taken as 66000); a float a finite number within float range;
/// a string a JSON string of well-formed UTF-8. Text after the closing brace
/// is ignored and reported. A key found twice (in two sections, or twice in
/// one) keeps its first readable value, in the order ints, floats, strings.
ParsedPrefs parse_prefs(std::string_view text);

/// A stored value read as another type, when it converts exactly: a float
/// holding a whole number in range as an int (a hand edit that moved
/// "Zuraviz_money": 66000.0 among the floats), an int that a float holds
/// exactly as a float. Nothing otherwise, so the reader's default applies.
std::optional<int> exact_int(const PrefStore::Value& value);
std::optional<float> exact_float(const PrefStore::Value& value);

}  // namespace engine

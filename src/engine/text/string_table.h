#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/text/text_pattern.h"

namespace engine {

/// One language's texts: what each text the game composes is shown as.
/// Keys are the game's own texts; a key with holes ("{0} Nursery") is a
/// pattern that covers every text of its form. File form:
///   { "name": "English",
///     "units": { "hours": "h", "minutes": "m", "seconds": "s", "joiner": " " },
///     "texts": { "Dive": "Dive", "{0} Nursery": "{0} farm", "{0}s": "{0:time}" } }
/// "units" (each member optional) names the parts of "{N:time}" durations.
class StringTable {
 public:
  StringTable() = default;
  /// Throws std::runtime_error naming `source` and the entry for a malformed table.
  static StringTable from_json(const nlohmann::json& j, const std::string& source);

  /// How `text` is shown in this language, or nullopt when no entry covers it.
  /// An exact entry wins over patterns; among patterns the one with the most
  /// literal text wins. A name caught by a hole is shown through the exact entries.
  std::optional<std::string> translate(std::string_view text) const;
  /// The language's own name, for the language switch ("한국어").
  const std::string& name() const { return name_; }
  /// Every key, exact texts and patterns alike, in file order.
  const std::vector<std::string>& keys() const { return keys_; }

 private:
  std::string name_;
  TimeUnits units_;
  std::vector<std::string> keys_;
  std::unordered_map<std::string, std::string> exact_;
  std::vector<TextPattern> patterns_;  ///< most literal text first
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/string_table.h"

namespace engine {

/// The languages the game can be shown in, one string table each, and the
/// one being shown. Texts keep the game's own wording in memory and in
/// saves; a Text looks its words up here only when it is drawn.
class Localization {
 public:
  /// Every "<code>.json" in `folder` ("ko.json" is Korean). An absent folder
  /// gives no languages, and texts show as written. Throws std::runtime_error
  /// for a malformed table.
  void load_folder(const std::filesystem::path& folder);
  void add(std::string code, StringTable table);

  /// Switches the language shown; false, changing nothing, for a language without a table.
  bool set_language(std::string_view code);
  /// The code of the language shown ("en", "ko"); empty before any is set.
  const std::string& language() const { return language_; }
  /// The codes of the loaded languages, in order.
  std::vector<std::string> languages() const;
  const StringTable* table(std::string_view code) const;

  /// `text` as the language shown puts it: its entry, or the text itself
  /// when there is no entry (recorded in misses() when it holds a letter).
  std::string show(std::string_view text) const;
  /// Raised at each change of language, so drawn texts know to look again.
  std::uint64_t revision() const { return revision_; }
  /// Texts with letters shown without an entry since the last clear, at most kMaxMisses.
  const std::set<std::string>& misses() const { return misses_; }
  void clear_misses() { misses_.clear(); }
  static constexpr std::size_t kMaxMisses = 256;

  /// The loaded language a locale name asks for ("ko_KR.UTF-8", "ko-KR",
  /// "ko"), or `fallback` when there is no table for it.
  std::string language_for_locale(std::string_view locale, std::string_view fallback) const;

 private:
  std::map<std::string, StringTable, std::less<>> tables_;
  std::string language_;
  std::uint64_t revision_ = 0;
  mutable std::set<std::string> misses_;
};

/// True when `text` holds a letter of any script. Texts of digits, signs and
/// separators alone ("10,000,000", "-1") read the same in every language.
bool has_words(std::string_view text);

}  // namespace engine

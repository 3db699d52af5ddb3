/*
 * Keeps one string table per language code and answers lookups from the table of the language
 * shown. Tables come in through add, called directly or once per JSON file by load_folder;
 * set_language then picks one. show falls back to the text as given when no table or entry covers
 * it, so a lookup always yields something to draw.
 */
#include "engine/text/localization.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {

// Judges bytes, not characters: a byte of 0x80 or above belongs to a non-ASCII UTF-8 character and
// counts as a letter. The cast matters because a signed char would hold such bytes as negative
// numbers.
bool has_words(std::string_view text) {
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80 || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')) return true;
  }
  return false;
}

void Localization::load_folder(const std::filesystem::path& folder) {
  std::error_code ec;
  // The error_code overload makes an absent folder answer false instead of throwing.
  if (!std::filesystem::is_directory(folder, ec)) return;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    nlohmann::json j;
    try {
      j = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
      throw std::runtime_error(entry.path().filename().string() + ": " + e.what());
    }
    add(entry.path().stem().string(), StringTable::from_json(j, entry.path().filename().string()));
  }
}

void Localization::add(std::string code, StringTable table) {
  // A second table for the same code replaces the first, and the revision rises even if that
  // language is not the one shown.
  tables_.insert_or_assign(std::move(code), std::move(table));
  ++revision_;
}

bool Localization::set_language(std::string_view code) {
  if (!tables_.contains(code)) return false;
  // Choosing the language already shown leaves the revision alone, so nothing is looked up again
  // for no reason.
  if (language_ != code) {
    language_ = std::string(code);
    ++revision_;
  }
  return true;
}

std::vector<std::string> Localization::languages() const {
  std::vector<std::string> codes;
  for (const auto& [code, table] : tables_) codes.push_back(code);
  return codes;
}

const StringTable* Localization::table(std::string_view code) const {
  auto it = tables_.find(code);
  return it == tables_.end() ? nullptr : &it->second;
}

std::string Localization::show(std::string_view text) const {
  const StringTable* current = table(language_);
  if (!current) return std::string(text);
  if (auto shown = current->translate(text)) return *std::move(shown);
  // The set drops repeats, and the cap keeps it from growing without end when composed texts keep
  // changing.
  if (has_words(text) && misses_.size() < kMaxMisses) misses_.emplace(text);
  return std::string(text);
}

std::string Localization::language_for_locale(std::string_view locale, std::string_view fallback) const {
  // "ko_KR.UTF-8", "ko-KR" and "ko" all name Korean: the language is what comes before the region.
  const std::size_t end = locale.find_first_of("_-.@");
  std::string code(locale.substr(0, end));
  for (char& c : code) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  // The fallback is returned without checking that it has a table.
  if (!code.empty() && tables_.contains(code)) return code;
  return std::string(fallback);
}

}  // namespace engine

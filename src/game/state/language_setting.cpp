#include "game/state/language_setting.h"

#include "engine/core/engine.h"
#include "engine/save/pref_store.h"
#include "engine/text/localization.h"
#include "game/state/player_save.h"

namespace game {

namespace {
// Process-wide like the rest of the player's state: a new game wipes the
// store, but the language the player reads in stays.
std::string chosen;
}  // namespace

bool choose_language(engine::Engine& engine, const std::optional<std::string>& forced, std::string_view system_locale) {
  engine::Localization& words = engine.localization();
  if (forced) {
    if (!words.set_language(*forced)) return false;
    chosen = *forced;
    return true;
  }
  const std::string stored = engine.prefs().get_string(keys::language, "");
  // A hand-edited or unknown stored code falls back to the locale rather than
  // leaving the player in a language the game cannot show.
  chosen = words.table(stored) ? stored : words.language_for_locale(system_locale, kFallbackLanguage);
  words.set_language(chosen);
  return true;
}

bool pick_language(engine::Engine& engine, std::string_view code) {
  if (!engine.localization().set_language(code)) return false;
  chosen = std::string(code);
  engine.prefs().set_string(keys::language, chosen);
  engine.prefs().flush();
  return true;
}

const std::string& chosen_language() { return chosen; }

void store_language_choice(engine::PrefStore& store) {
  if (!chosen.empty()) store.set_string(keys::language, chosen);
}

}  // namespace game

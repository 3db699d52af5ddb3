#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Engine;
class PrefStore;
}  // namespace engine

namespace game {

/// The language the game is shown in. The player's choice lives in memory for
/// the whole run and under keys::language in the store; on the first start
/// it follows the system's locale.

/// The language shown when neither a choice nor the locale names one the game has.
inline constexpr const char* kFallbackLanguage = "en";

/// At program start: shows `forced` when given (tests and screenshots: the
/// run then plays as if the player had chosen it), else the stored choice,
/// else the language of `system_locale` ("ko_KR.UTF-8"), else English.
/// Returns false, changing nothing, for a forced language the game has no table for.
bool choose_language(engine::Engine& engine, const std::optional<std::string>& forced, std::string_view system_locale);

/// The player picks `code` in the settings: shown at once and stored. False
/// for a language the game has no table for.
bool pick_language(engine::Engine& engine, std::string_view code);

/// The player's choice ("ko", "en"), or empty before choose_language ran.
const std::string& chosen_language();

/// Writes the choice under keys::language (nothing before there is one).
void store_language_choice(engine::PrefStore& store);

}  // namespace game

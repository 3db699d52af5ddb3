/*
 * A press hands its code to the language setting, and the highlight follows because each update
 * compares the buttons with the language the localization reports.
 */
#include "game/farm/language_switch.h"

#include "engine/core/engine.h"
#include "engine/text/localization.h"
#include "game/state/language_setting.h"

namespace game {

void language_switch::describe(engine::TypeBuilder<language_switch>& t) {
  t.field("options", &language_switch::options)
      .field("languages", &language_switch::languages)
      .field("chosen_sprite", &language_switch::chosen_sprite)
      .field("other_sprite", &language_switch::other_sprite)
      .field("click", &language_switch::click)
      .op("choose", &language_switch::choose);
}

void language_switch::update(float) {
  const std::string& shown = engine().localization().language();
  // Stops at the shorter list, so three options with two languages leave the third button's sprite
  // untouched; a null option is skipped.
  for (std::size_t i = 0; i < options.size() && i < languages.size(); ++i) {
    if (options[i]) options[i]->sprite = languages[i] == shown ? chosen_sprite : other_sprite;
  }
}

void language_switch::choose(const std::string& code) {
  if (click) click->play_once();
  pick_language(engine(), code);
}

}  // namespace game

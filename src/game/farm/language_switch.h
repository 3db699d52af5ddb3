#pragma once

#include <string>
#include <vector>

#include "engine/audio/sound_source.h"
#include "engine/core/type_registry.h"
#include "engine/ui/image.h"

namespace game {

/// The settings panel's choice of language: one button per language, the
/// one shown drawn in `chosen_sprite` and the others in `other_sprite`.
/// Each button calls `choose` with its language's code.
class language_switch : public engine::Component {
 public:
  std::vector<engine::Image*> options;
  std::vector<std::string> languages;  ///< the code of each option ("ko", "en"), in the same order
  engine::Sprite chosen_sprite;
  engine::Sprite other_sprite;
  engine::SoundSource* click = nullptr;

  static void describe(engine::TypeBuilder<language_switch>& t);
  void update(float dt) override;

  /// Shows the game in `code` from the next frame on and keeps the choice.
  void choose(const std::string& code);
};

}  // namespace game

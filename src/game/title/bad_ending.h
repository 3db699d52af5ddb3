#pragma once

#include "engine/audio/sound_source.h"
#include "engine/core/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

/// Day 30 came with debt left: the days-passed line is typed, the collector's
/// cut fades in and out, the last picture's game-over plate pulses, and the
/// restart control appears.
class bad_ending : public engine::Component {
 public:
  engine::Text* text = nullptr;
  engine::Text* touch = nullptr;
  engine::Image* cut0 = nullptr;
  engine::Image* cut1 = nullptr;
  engine::Image* cut2 = nullptr;
  engine::Image* gameover = nullptr;
  engine::Image* interactive = nullptr;
  engine::SoundSource* cut1_sound = nullptr;
  engine::SoundSource* cut2_sound = nullptr;

  static void describe(engine::TypeBuilder<bad_ending>& t);
  void awake() override;
  void start() override;

  /// Clears every stored key and goes back to the title.
  void restart();

  engine::Routine typing();
  engine::Routine effect_gameover();
};

}  // namespace game

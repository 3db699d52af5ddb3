#pragma once

#include "engine/core/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

/// The debt is paid: the days-passed line is typed, two cuts fade in and out,
/// the last picture's game-clear plate pulses under twinkles, and the restart
/// control appears.
class happy_ending : public engine::Component {
 public:
  engine::Text* text = nullptr;
  engine::Text* touch = nullptr;
  engine::Image* cut0 = nullptr;
  engine::Image* cut1 = nullptr;
  engine::Image* cut2 = nullptr;
  engine::Image* cut3 = nullptr;
  engine::Image* gameclear = nullptr;
  engine::Image* interactive = nullptr;
  engine::Image* twinkle1 = nullptr;
  engine::Image* twinkle2 = nullptr;

  static void describe(engine::TypeBuilder<happy_ending>& t);
  void awake() override;
  void start() override;

  /// Clears every stored key and goes back to the title.
  void restart();

  engine::Routine typing();
  engine::Routine effect_gameclear();
  engine::Routine twinkles();
};

}  // namespace game

#pragma once

#include "engine/core/type_registry.h"

namespace game {

/// Makes a highlight frame of the tour breathe: its scale swells and settles
/// around 1, starting at rest each time the frame is shown.
class hilight_pulse : public engine::Component {
 public:
  /// How far the scale swells above 1.
  float amplitude = 0.04f;
  /// Seconds of one swell.
  float period = 0.8f;

  static void describe(engine::TypeBuilder<hilight_pulse>& t);
  void on_enable() override;
  void update(float dt) override;

 private:
  float time_ = 0;
};

}  // namespace game

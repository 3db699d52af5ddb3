#pragma once

#include "engine/core/type_registry.h"

namespace engine {

class Slider;
class Text;

/// Shows a slider's value as a whole percentage ("80%") in the Text of its object.
class SliderLabel : public Component {
 public:
  Slider* slider = nullptr;

  static void describe(TypeBuilder<SliderLabel>& t) { t.field("slider", &SliderLabel::slider); }
  void start() override { show(); }
  void update(float) override { show(); }

 private:
  void show();
};

}  // namespace engine

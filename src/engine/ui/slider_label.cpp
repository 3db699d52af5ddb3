/*
 * Writes the slider's normalized position into the text as a rounded percentage, so 0.456 reads
 * 46%.
 */
#include "engine/ui/slider_label.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine {

void SliderLabel::show() {
  auto* text = game_object().get_component<Text>();
  if (!text || !slider) return;
  text->text = std::to_string(std::lround(slider->normalized() * 100)) + "%";
}

}  // namespace engine

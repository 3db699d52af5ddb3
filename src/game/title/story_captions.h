#pragma once

#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"

namespace game {

/// The story's captions, held still on the screen while the strip pans under
/// them: the caption of the picture nearest the middle of the view is shown,
/// and the next one fades in as its picture takes over, so every line stays
/// readable for as long as its picture is the one in view. The pan's timing
/// is the story's own; this only follows the camera.
class story_captions : public engine::Component {
 public:
  engine::Camera* cam = nullptr;
  engine::Text* caption = nullptr;
  std::vector<engine::GameObject*> panels;
  /// The caption of each panel, in the same order.
  std::vector<std::string> lines;

  static void describe(engine::TypeBuilder<story_captions>& t);
  void start() override;
  void update(float dt) override;

  /// The panel nearest the middle of the view, or -1 without panels or camera.
  int panel_in_view() const;

 private:
  int shown_ = -1;
  float alpha_ = 0;
};

}  // namespace game

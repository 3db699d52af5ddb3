/*
 * Converts between camera and frame scale, and gives a canvas the frame's size, centred on its
 * anchor.
 */
#include "engine/render/camera.h"

#include "engine/core/game_object.h"
#include "engine/ui/frame.h"

namespace engine {

// Size 5 over a 720-unit frame gives 10 / 720.
float Camera::units_per_frame_unit() const { return size * 2 / static_cast<float>(kFrameHeight); }

void Canvas::awake() {
  Transform& t = game_object().transform();
  t.anchor_min = t.anchor_max = {0.5f, 0.5f};
  t.size_delta = {static_cast<float>(kFrameWidth), static_cast<float>(kFrameHeight)};
  t.pivot = {0.5f, 0.5f};
}

}  // namespace engine

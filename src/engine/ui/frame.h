#pragma once

#include "engine/core/math.h"
#include "engine/render/letterbox.h"

namespace engine {

/// Frame units (centre origin, y up) to frame pixels (top-left origin, y down).
inline Vec2 frame_to_pixels(Vec2 p) {
  return {p.x + static_cast<float>(kFrameWidth) / 2, static_cast<float>(kFrameHeight) / 2 - p.y};
}
inline Vec2 pixels_to_frame(Vec2 p) {
  return {p.x - static_cast<float>(kFrameWidth) / 2, static_cast<float>(kFrameHeight) / 2 - p.y};
}

}  // namespace engine

/*
 * Fits a logical frame into an output and converts between the two. fit() sets the scale and
 * offsets that to_frame and frame_rect work from.
 */
#include "engine/render/letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::fit(int output_w, int output_h, int frame_w, int frame_h) {
  Letterbox box;
  box.frame_w = frame_w;
  box.frame_h = frame_h;
  if (output_w <= 0 || output_h <= 0 || frame_w <= 0 || frame_h <= 0) {
    // Scale 0 marks an output or frame without area; to_frame tests for it before dividing.
    box.scale = 0;
    return box;
  }
  // The smaller ratio lets both sides fit: 1600x720 for a 1280x720 frame gives min(1.25, 1) = 1
  // and bars of 160.
  box.scale = std::min(static_cast<float>(output_w) / static_cast<float>(frame_w),
                       static_cast<float>(output_h) / static_cast<float>(frame_h));
  box.offset_x = (static_cast<float>(output_w) - static_cast<float>(frame_w) * box.scale) * 0.5f;
  box.offset_y = (static_cast<float>(output_h) - static_cast<float>(frame_h) * box.scale) * 0.5f;
  return box;
}

std::optional<Vec2> Letterbox::to_frame(float output_x, float output_y) const {
  if (scale <= 0) return std::nullopt;
  Vec2 p{(output_x - offset_x) / scale, (output_y - offset_y) / scale};
  // The right and bottom edges are outside: x = 1280 is not in a 1280 wide frame.
  if (p.x < 0 || p.y < 0 || p.x >= static_cast<float>(frame_w) || p.y >= static_cast<float>(frame_h))
    return std::nullopt;
  return p;
}

Letterbox::PixelRect Letterbox::frame_rect() const {
  // To the nearest pixel edge: a pixel row mostly on a bar stays black.
  auto edge = [](float v) { return static_cast<int>(std::lround(v)); };
  const int x0 = edge(offset_x), y0 = edge(offset_y);
  // Rounds the far edge, not the width, so that the size agrees with both rounded edges.
  const int x1 = edge(offset_x + static_cast<float>(frame_w) * scale);
  const int y1 = edge(offset_y + static_cast<float>(frame_h) * scale);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine

#pragma once

#include <optional>

#include "engine/core/math.h"

namespace engine {

/// Size of the logical frame every draw list is laid out in.
inline constexpr int kFrameWidth = 1280;
inline constexpr int kFrameHeight = 720;

/// Where the logical frame sits inside an output of another size: scaled
/// uniformly to fit and centred, with bars on the two spare sides.
/// Frame coordinates have their origin top left and y down, like the draw list.
struct Letterbox {
  float scale = 1;  ///< output pixels per frame pixel
  float offset_x = 0;
  float offset_y = 0;
  int frame_w = kFrameWidth;
  int frame_h = kFrameHeight;

  static Letterbox fit(int output_w, int output_h, int frame_w = kFrameWidth, int frame_h = kFrameHeight);

  Vec2 to_output(Vec2 frame) const { return {offset_x + frame.x * scale, offset_y + frame.y * scale}; }
  /// nullopt for a point on the bars.
  std::optional<Vec2> to_frame(float output_x, float output_y) const;
  /// The frame's area in output pixels, its edges rounded to the nearest pixel.
  struct PixelRect {
    int x, y, w, h;
  };
  PixelRect frame_rect() const;
};

}  // namespace engine

#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

/// A draw command's box in output pixels. Points inside it are given in image
/// fractions: (0,0) the picture's top left, (1,1) its bottom right, before any
/// flip. A negative width or height mirrors the picture about the centre, and
/// the whole is then turned clockwise by angle_deg about the centre.
struct BoxTransform {
  Vec2 center;
  float width = 0;
  float height = 0;
  float angle_deg = 0;

  Vec2 map(Vec2 fraction) const;
};

/// The part of the picture kept by a linear fill, in image fractions.
struct FillRect {
  float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

/// Horizontal: origin 0 keeps the left part, 1 the right. Vertical: origin 0
/// keeps the bottom part, 1 the top. Any other method keeps the whole picture.
/// The cut is in the picture's own space, so a flipped sprite flips its fill.
FillRect linear_fill(FillMethod method, float amount, int origin);

/// Radial fill as a triangle fan in image fractions: the first point is the
/// centre, the rest run along the border. The kept wedge starts at the origin
/// side (0 bottom, 1 right, 2 top, 3 left) and sweeps clockwise, like a clock
/// hand, by amount * 360 degrees. Empty for amount <= 0.
std::vector<Vec2> radial_fan(float amount, int origin);

/// How to draw a rectangular cut of a texture with a rotated copy:
/// source texels, destination rect before rotation, and the rotation centre
/// relative to the destination's top left.
struct CopyPlacement {
  int src_x = 0, src_y = 0, src_w = 0, src_h = 0;
  float dst_x = 0, dst_y = 0, dst_w = 0, dst_h = 0;
  float pivot_x = 0, pivot_y = 0;
  bool flip_h = false;
  bool flip_v = false;
};

/// Source rect rounded to whole texels, with the destination matched to the
/// rounded source so a cut never stretches the picture. Empty when nothing
/// of the texture is left.
CopyPlacement place_copy(const BoxTransform& box, FillRect cut, int texture_w, int texture_h);

/// Whether an unturned copy of `src_w` x `src_h` texels to the rect at
/// (`x`, `y`), `w` x `h` output pixels, puts one texel on each pixel: same
/// size, corner on a whole pixel (to within 1/256). Every sample then lands on
/// a texel's centre, where nearest filtering shows what linear would.
bool copies_texel_for_pixel(float x, float y, float w, float h, int src_w, int src_h);

}  // namespace engine

/*
 * Works out where a picture's box, its partial fills and its texture cuts land on the output.
 * Fills are computed in fractions of the unflipped picture: a linear one gives a rectangle that
 * place_copy can take as its cut, a radial one a fan of points that BoxTransform::map can carry to
 * pixels. Flipping comes from the sign of the box's width and height.
 */
#include "engine/render/box_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>

namespace engine {

Vec2 BoxTransform::map(Vec2 f) const {
  const float lx = (f.x - 0.5f) * width;
  const float ly = (f.y - 0.5f) * height;
  if (angle_deg == 0) return {center.x + lx, center.y + ly};
  // y points down, so this standard rotation turns clockwise on screen.
  const float rad = angle_deg * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(rad), s = std::sin(rad);
  return {center.x + lx * c - ly * s, center.y + lx * s + ly * c};
}

FillRect linear_fill(FillMethod method, float amount, int origin) {
  const float a = clamp01(amount);
  switch (method) {
    case FillMethod::horizontal:
      return origin == 1 ? FillRect{1 - a, 0, 1, 1} : FillRect{0, 0, a, 1};
    case FillMethod::vertical:
      // Image y grows downwards, so keeping the bottom means raising the top edge: amount 0.25
      // keeps y from 0.75 to 1.
      return origin == 1 ? FillRect{0, 0, 1, a} : FillRect{0, 1 - a, 1, 1};
    case FillMethod::none:
    case FillMethod::radial360:
      break;
  }
  return {};
}

std::vector<Vec2> radial_fan(float amount, int origin) {
  const float a = clamp01(amount);
  if (a <= 0) return {};
  static constexpr std::array<Vec2, 4> starts{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};
  // The second modulo brings negative origins into range: -1 picks entry 3, the left side.
  const Vec2 start = starts[static_cast<std::size_t>(((origin % 4) + 4) % 4)];

  auto border_point = [&](float deg) {
    const float rad = deg * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad);
    const Vec2 d{start.x * c - start.y * s, start.x * s + start.y * c};
    // Stretches the direction until its longer component is 0.5, which puts the point on the
    // square's border: 45 degrees past the bottom gives the corner (0, 1).
    const float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return Vec2{0.5f + d.x * t, 0.5f + d.y * t};
  };

  const float sweep = a * 360.0f;
  std::vector<Vec2> fan{{0.5f, 0.5f}, border_point(0)};
  // Corners lie at 45 degrees past each side's middle; the fan must bend there.
  for (float corner = 45; corner < sweep; corner += 90) fan.push_back(border_point(corner));
  // The end of the wedge closes the fan: amount 0.25 from the bottom gives the centre, (0.5, 1),
  // (0, 1) and (0, 0.5).
  fan.push_back(border_point(sweep));
  return fan;
}

CopyPlacement place_copy(const BoxTransform& box, FillRect cut, int texture_w, int texture_h) {
  CopyPlacement p;
  const float tw = static_cast<float>(texture_w), th = static_cast<float>(texture_h);
  const int sx0 = static_cast<int>(std::lround(clamp01(cut.x0) * tw));
  const int sx1 = static_cast<int>(std::lround(clamp01(cut.x1) * tw));
  const int sy0 = static_cast<int>(std::lround(clamp01(cut.y0) * th));
  const int sy1 = static_cast<int>(std::lround(clamp01(cut.y1) * th));
  // Leaves before the divisions by the texture size below; the zero src_w and src_h mark the empty
  // result.
  if (sx1 <= sx0 || sy1 <= sy0 || texture_w <= 0 || texture_h <= 0) return p;
  p.src_x = sx0;
  p.src_y = sy0;
  p.src_w = sx1 - sx0;
  p.src_h = sy1 - sy0;

  // Cut in image fractions, then mirrored into screen fractions if flipped.
  float fx0 = static_cast<float>(sx0) / tw, fx1 = static_cast<float>(sx1) / tw;
  float fy0 = static_cast<float>(sy0) / th, fy1 = static_cast<float>(sy1) / th;
  p.flip_h = box.width < 0;
  p.flip_v = box.height < 0;
  // Mirroring swaps the two edges as well, so that fx0 stays the smaller: 0 to 0.3 becomes 0.7 to
  // 1.
  if (p.flip_h) std::tie(fx0, fx1) = std::pair{1 - fx1, 1 - fx0};
  if (p.flip_v) std::tie(fy0, fy1) = std::pair{1 - fy1, 1 - fy0};

  const float w = std::abs(box.width), h = std::abs(box.height);
  const float left = box.center.x - w * 0.5f, top = box.center.y - h * 0.5f;
  p.dst_x = left + fx0 * w;
  p.dst_y = top + fy0 * h;
  p.dst_w = (fx1 - fx0) * w;
  p.dst_h = (fy1 - fy0) * h;
  // The pivot stays the whole box's centre, so a cut turns as part of the full picture. For a box
  // 100 wide cut to its left 30, pivot_x is 50, outside the cut.
  p.pivot_x = box.center.x - p.dst_x;
  p.pivot_y = box.center.y - p.dst_y;
  return p;
}

bool copies_texel_for_pixel(float x, float y, float w, float h, int src_w, int src_h) {
  constexpr float kWholePixel = 1.0f / 256;
  auto whole = [](float v) { return std::abs(v - std::round(v)) < kWholePixel; };
  return src_w > 0 && src_h > 0 && w == static_cast<float>(src_w) && h == static_cast<float>(src_h) && whole(x) &&
         whole(y);
}

}  // namespace engine

#include "engine/render/raster_plan.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

namespace {
// A side is averaged down only when the fitted picture is this much larger.
constexpr float kSqueezeBeyond = 1.25f;
constexpr float kWholePixel = 0.01f;
constexpr float kMaxRaster = 4096;
}  // namespace

int svg_raster_bucket(float pixels) {
  constexpr int kMin = 32, kMax = static_cast<int>(kMaxRaster);
  if (!(pixels > 0)) return kMin;
  const int n = static_cast<int>(std::ceil(std::min(pixels, static_cast<float>(kMax))));
  const int step = std::max(kMin, static_cast<int>(std::bit_floor(static_cast<unsigned>(n))) / 8);
  return std::min(kMax, (n + step - 1) / step * step);
}

RasterPlan plan_svg_raster(std::optional<ImageSize> natural, float box_w, float box_h) {
  box_w = std::abs(box_w);
  box_h = std::abs(box_h);
  RasterPlan p;
  if (!natural) {
    p.bound = svg_raster_bucket(std::max(box_w, box_h));
    p.w = p.h = p.bound;
    return p;
  }
  const auto nw = static_cast<float>(natural->first), nh = static_cast<float>(natural->second);
  // The longer side needed so that the picture, stretched over the box, has
  // at least one texel per output pixel along both axes.
  const float s = std::max(box_w / nw, box_h / nh);
  // A box of whole pixels (a layout at scale 1) gets a raster of its own
  // size, which a software renderer copies without scaling; sizes between
  // (animated scales) share buckets.
  const float longer = s * std::max(nw, nh);
  const bool whole = std::abs(longer - std::round(longer)) < kWholePixel && longer <= kMaxRaster;
  p.bound = whole ? std::max(1, static_cast<int>(std::round(longer))) : svg_raster_bucket(longer);
  // As the rasteriser fits the picture into bound x bound.
  const float fit = static_cast<float>(p.bound) / std::max(nw, nh);
  p.w = std::max(1, static_cast<int>(std::ceil(nw * fit - 1e-3f)));
  p.h = std::max(1, static_cast<int>(std::ceil(nh * fit - 1e-3f)));
  auto is_whole = [](float side) { return std::abs(side - std::round(side)) < kWholePixel; };
  if (whole && is_whole(box_w) && is_whole(box_h)) {
    // Exactly the box: copied pixel for pixel, nothing shown is larger.
    p.w = std::min(p.w, std::max(1, static_cast<int>(std::round(box_w))));
    p.h = std::min(p.h, std::max(1, static_cast<int>(std::round(box_h))));
    return p;
  }
  if (static_cast<float>(p.w) > kSqueezeBeyond * box_w) p.w = std::min(p.w, svg_raster_bucket(box_w));
  if (static_cast<float>(p.h) > kSqueezeBeyond * box_h) p.h = std::min(p.h, svg_raster_bucket(box_h));
  return p;
}

TexelDensity texel_density(int tex_w, int tex_h, float box_w, float box_h) {
  box_w = std::max(std::abs(box_w), 1e-3f);
  box_h = std::max(std::abs(box_h), 1e-3f);
  const float x = static_cast<float>(tex_w) / box_w, y = static_cast<float>(tex_h) / box_h;
  return {std::min(x, y), std::max(x, y)};
}

}  // namespace engine

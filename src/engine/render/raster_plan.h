#pragma once

#include <optional>

#include "engine/render/image_size.h"

namespace engine {

/// Pixel size an SVG is rasterised at for a wanted size: rounded up to a step
/// of at least 32 px and an eighth of the size's power of two, so a sprite that
/// is animated in scale reuses a handful of rasters and is at most ~12%
/// oversampled. Capped at 4096.
int svg_raster_bucket(float pixels);

/// How to rasterise an SVG for a box of `box_w` x `box_h` output pixels:
/// `bound` is the square the picture is fitted into (its longer side becomes
/// `bound`: the needed size itself when it is a whole number of pixels, else
/// its bucket), and `w` x `h` the texture kept. A box of whole pixels gets a
/// texture of exactly its size (a side the box squeezes is averaged down to
/// it); otherwise the fitted picture, a side squeezed well under it averaged
/// down to its bucket. No texture is much larger than what it shows.
struct RasterPlan {
  int bound = 0;
  int w = 0;
  int h = 0;
  friend bool operator==(const RasterPlan&, const RasterPlan&) = default;
};

/// `natural` is the picture's own size; without it the picture is taken as
/// square and nothing is averaged down.
RasterPlan plan_svg_raster(std::optional<ImageSize> natural, float box_w, float box_h);

/// How well a texture of `tex_w` x `tex_h` serves a box of `box_w` x `box_h`
/// output pixels: the smaller and the larger of texels per pixel on the two axes.
struct TexelDensity {
  float least = 0;
  float most = 0;
  /// Sharp enough to keep: at least one texel per pixel, at most 1.5.
  bool sharp() const { return least >= 0.999f && most <= 1.5f; }
  /// Blurry but close enough to stand in for a few frames.
  bool stand_in() const { return least >= 0.5f && most <= 3.0f; }
};
TexelDensity texel_density(int tex_w, int tex_h, float box_w, float box_h);

}  // namespace engine

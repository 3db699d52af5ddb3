#pragma once

#include <string_view>

#include "engine/render/raster_plan.h"
#include "engine/sdl/sdl_handles.h"

namespace engine {

/// Rasterises SVG text fitted into plan.bound x plan.bound, then averages a
/// side that is longer than the plan's down to it. 32-bit RGBA in the
/// rasteriser's own byte order (textures made from it then draw exactly as
/// before), not premultiplied; null when the text cannot be read. Safe on
/// any thread.
sdl::Surface rasterise_svg(std::string_view svg, const RasterPlan& plan);

/// Decodes a PNG (or another format SDL_image reads); null on failure. Safe
/// on any thread once SDL_image's PNG support is loaded.
sdl::Surface decode_image(std::string_view bytes);

/// `s` shrunk to w x h by averaging the source area under each pixel
/// (weighted by alpha, so transparent neighbours leave no dark fringe).
/// 32-bit with alpha in the top byte, in and out in the same format; w and h
/// at most the source's.
sdl::Surface average_down(const SDL_Surface& s, int w, int h);

/// True when every pixel of a 32-bit surface with an alpha channel (and no
/// colour key) is fully opaque; false for any other surface.
bool fully_opaque(const SDL_Surface& s);

}  // namespace engine

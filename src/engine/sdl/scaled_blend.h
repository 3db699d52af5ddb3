#pragma once

#include <cstdint>

#include <SDL.h>

#include "engine/sdl/stretch_cache.h"

namespace engine {

/// A scaled copy of a picture for blend_scaled_copy.
struct ScaledCopy {
  SDL_Surface* src = nullptr;  ///< ARGB8888 or ABGR8888, not premultiplied
  std::uint64_t picture = 0;   ///< names src's pixels for the stretch cache
  SDL_Rect from{};
  SDL_Rect to{};
  SDL_Color mod{255, 255, 255, 255};
  bool blended = true;  ///< false: copied, as a texture with no blend mode
};

/// Draws `copy` into `dst` (ARGB8888) within `clip` as SDL's software
/// renderer draws a scaled copy of a linearly filtered texture: stretched
/// with SDL's own linear stretch (kept by `stretches` when it repeats), then
/// laid down unscaled, by blend_copy for a tinted or translucent blend and by
/// SDL's blit otherwise. SDL's generic loop for the tinted blend, its buffers
/// made per copy and the stretch made again every frame cost a settled panel
/// half its frame.
///
/// False, with nothing drawn, where SDL would cut the scaled copy itself
/// (the clip cuts it inside `dst`, or `from` leaves `src`): its clipping then
/// moves the samples, so the copy is left to SDL.
bool blend_scaled_copy(const ScaledCopy& copy, SDL_Surface& dst, const SDL_Rect& clip, StretchCache& stretches);

}  // namespace engine

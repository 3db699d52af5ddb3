#include "engine/sdl/scaled_blend.h"

#include "engine/sdl/surface_blend.h"

namespace engine {

namespace {
bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}
}  // namespace

bool blend_scaled_copy(const ScaledCopy& copy, SDL_Surface& dst, const SDL_Rect& clip, StretchCache& stretches) {
  SDL_Surface& src = *copy.src;
  const SDL_Rect& from = copy.from;
  const SDL_Rect& to = copy.to;
  const Uint32 format = src.format->format;
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888) return false;
  if (dst.format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  // A linear stretch needs two texels a side to blend between.
  if (to.w <= 0 || to.h <= 0 || from.w < 2 || from.h < 2) return false;
  if (!contains({0, 0, src.w, src.h}, from)) return false;
  const SDL_Rect surface_rect{0, 0, dst.w, dst.h};
  // A copy over the surface's edge SDL stretches whole into a buffer of its
  // own, then blits clipped; one inside it SDL stretches clipped.
  if (contains(surface_rect, to) && !contains(clip, to)) return false;

  SDL_Surface* stretched = stretches.get(copy.picture, src, from, to.w, to.h);
  if (!stretched) return false;
  const SDL_Rect whole{0, 0, to.w, to.h};
  const SDL_Color mod = copy.mod;
  const bool plain = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
  if (copy.blended && !plain) {
    blend_copy(*stretched, whole, dst, {to.x, to.y}, mod, clip);
    return true;
  }
  if (copy.blended && stretched->format->format == SDL_PIXELFORMAT_ABGR8888) {
    blend_copy_plain(*stretched, whole, dst, {to.x, to.y}, clip);
    return true;
  }
  // The rest (a copy, or an untinted blend in the screen's order) SDL's own
  // blit does as quickly, on the stretch as SDL would have made it.
  SDL_Rect bounds{}, area{};
  if (!SDL_IntersectRect(&clip, &surface_rect, &bounds) || !SDL_IntersectRect(&to, &bounds, &area)) return true;
  SDL_Rect part{area.x - to.x, area.y - to.y, area.w, area.h};
  SDL_SetSurfaceBlendMode(stretched, copy.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetSurfaceColorMod(stretched, mod.r, mod.g, mod.b);
  SDL_SetSurfaceAlphaMod(stretched, mod.a);
  return SDL_LowerBlit(stretched, &part, &dst, &area) == 0;
}

}  // namespace engine

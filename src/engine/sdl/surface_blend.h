#pragma once

#include <SDL.h>

namespace engine {

/// Blends `color` over `rect` of an ARGB8888 surface, within `clip`, with the
/// arithmetic of SDL's software renderer (the same pixels, rect rounding
/// included) but four or eight pixels at a time where the processor allows
/// (`blend_rows.h`), an opaque colour as a plain fill: SDL's own blend of a
/// full-screen dimmer costs a quarter of a frame, and it blends an opaque box
/// pixel by pixel as well.
void blend_fill(SDL_Surface& surface, const SDL_FRect& rect, SDL_Color color, const SDL_Rect& clip);

/// Blends `from` (ARGB8888 or ABGR8888, not premultiplied) of `src` over `dst`
/// (ARGB8888) with its top left at `at`, its colours scaled by `mod`'s and its
/// alpha by `mod.a`, within `clip`: the pixels SDL's software renderer makes
/// for an unscaled copy of a texture with a colour or alpha mod, four or eight
/// pixels at a time where the processor allows. SDL's own loop for that case
/// costs 9 ms a full frame. An untinted copy at full alpha takes another path
/// in SDL, with other arithmetic: `mod` must not be opaque white.
void blend_copy(const SDL_Surface& src, const SDL_Rect& from, SDL_Surface& dst, SDL_Point at, SDL_Color mod,
                const SDL_Rect& clip);

/// Blends `from` of `src` (ABGR8888, not premultiplied) over `dst` (ARGB8888)
/// with its top left at `at`, within `clip`, untinted at full alpha: the pixels
/// of SDL's generic per-pixel alpha blit, which SDL takes for an untinted copy
/// of our rasters (their red and blue are the other way round from the
/// screen's), four or eight pixels at a time where the processor allows. SDL's
/// loop is a pixel at a time, and most of a scene's pictures go through it.
void blend_copy_plain(const SDL_Surface& src, const SDL_Rect& from, SDL_Surface& dst, SDL_Point at,
                      const SDL_Rect& clip);

/// Copies `from` of `src` (ARGB8888 or ABGR8888) onto `dst` (ARGB8888) with
/// its top left at `at`, within `clip`, alpha included and nothing blended:
/// the pixels of SDL's blit without blending. SDL converts our rasters (red
/// and blue the other way round) a byte at a time, a millisecond a full
/// frame; here a row is a copy, or a copy with red and blue swapped.
void copy_pixels(const SDL_Surface& src, const SDL_Rect& from, SDL_Surface& dst, SDL_Point at, const SDL_Rect& clip);

}  // namespace engine

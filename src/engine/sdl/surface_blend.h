#pragma once

#include <SDL.h>

namespace engine {

/// Blends `color` over `rect` of an ARGB8888 surface, within `clip`, with the
/// arithmetic of SDL's software renderer (the same pixels, rect rounding
/// included) but four pixels at a time where the processor allows: SDL's own blend of
/// a full-screen dimmer costs a quarter of a frame.
void blend_fill(SDL_Surface& surface, const SDL_FRect& rect, SDL_Color color, const SDL_Rect& clip);

}  // namespace engine

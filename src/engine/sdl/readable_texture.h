#pragma once

#include <SDL.h>

#include "engine/sdl/sdl_handles.h"

namespace engine::sdl {

/// True for SDL's software renderer, whose textures are plain surfaces.
bool is_software(SDL_Renderer* renderer);

/// A streaming texture of `s` in its own format, as SDL_CreateTextureFromSurface
/// would make it but lockable, so the software renderer's slow blends can be
/// done by our own loops; null for surfaces that are not 32-bit with alpha in
/// the top byte, or on failure.
Texture readable_texture(SDL_Renderer* renderer, const SDL_Surface& s);

}  // namespace engine::sdl

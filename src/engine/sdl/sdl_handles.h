/*
 * Gives SDL and SDL_ttf objects a single owner that frees them, and converts float colours and
 * texture sizes to SDL's bytes.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/math.h"

namespace engine::sdl {

// The pointer's type picks the overload. Textures must go before their renderer, since destroying
// it frees them too.
struct Deleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

using Texture = std::unique_ptr<SDL_Texture, Deleter>;
using Surface = std::unique_ptr<SDL_Surface, Deleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, Deleter>;
using Font = std::unique_ptr<TTF_Font, Deleter>;

inline std::uint8_t to_byte(float v) {
  // Clamping first keeps the cast from wrapping; 0.5 gives 127.5, which rounds to 128.
  return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f));
}

inline SDL_Color to_sdl(Color c) { return {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)}; }

/// Bytes a texture of this size takes, for cache budgets (4 bytes a pixel).
inline std::size_t texture_bytes(int w, int h) {
  // Widened before multiplying: 50000 by 50000 would already overflow an int.
  return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u;
}

}  // namespace engine::sdl

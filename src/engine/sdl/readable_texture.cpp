/*
 * Asks SDL whether a renderer draws in software, and copies a surface's pixels unconverted into a
 * new streaming texture.
 */
#include "engine/sdl/readable_texture.h"

namespace engine::sdl {

bool is_software(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  // A failed query counts as not software.
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Texture readable_texture(SDL_Renderer* renderer, const SDL_Surface& s) {
  const Uint32 format = s.format->format;
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888) return nullptr;
  Texture t(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, s.w, s.h));
  // Passing s.pitch lets the surface's rows carry padding.
  if (!t || SDL_UpdateTexture(t.get(), nullptr, s.pixels, s.pitch) != 0) return nullptr;
  return t;
}

}  // namespace engine::sdl

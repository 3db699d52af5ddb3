#include "engine/sdl/sprite_textures.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <SDL_image.h>
#include <fmt/core.h>

namespace engine {

int svg_raster_bucket(float pixels) {
  constexpr int kMin = 32, kMax = 4096;
  if (!(pixels > 0)) return kMin;
  const int n = static_cast<int>(std::ceil(std::min(pixels, static_cast<float>(kMax))));
  const int step = std::max(kMin, static_cast<int>(std::bit_floor(static_cast<unsigned>(n))) / 8);
  return std::min(kMax, (n + step - 1) / step * step);
}

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, std::size_t budget_bytes)
    : renderer_(renderer), cache_(budget_bytes) {}

sdl::Surface SpriteTextures::load(const SpriteEntry& sprite, int size) const {
  const std::string file = sprite.file.string();
  if (sprite.format == SpriteFormat::png) return sdl::Surface(IMG_Load(file.c_str()));
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return nullptr;
  // Fits inside size x size keeping the aspect: the longer side becomes `size`.
  sdl::Surface surface(IMG_LoadSizedSVG_RW(rw, size, size));
  SDL_RWclose(rw);
  return surface;
}

const SpriteTextures::Texture* SpriteTextures::get(const SpriteEntry& sprite, float w, float h) {
  w = std::abs(w);
  h = std::abs(h);
  Key key{sprite.name, 0};
  if (sprite.format == SpriteFormat::svg) {
    // The longer side needed so that the texture, stretched over the box,
    // has at least one texel per output pixel along both axes.
    float longer = std::max(w, h);
    if (sprite.natural_size) {
      const auto [nw, nh] = *sprite.natural_size;
      const float s = std::max(w / static_cast<float>(nw), h / static_cast<float>(nh));
      longer = s * static_cast<float>(std::max(nw, nh));
    }
    key.size = svg_raster_bucket(longer);
  }
  if (Texture* hit = cache_.find(key)) return hit;
  if (failed_.contains(sprite.name)) return nullptr;

  sdl::Surface surface = load(sprite, key.size);
  sdl::Texture texture(surface ? SDL_CreateTextureFromSurface(renderer_, surface.get()) : nullptr);
  if (!texture) {
    fmt::print(stderr, "sprites: cannot load \"{}\" from {}: {}\n", sprite.name, sprite.file.string(),
               SDL_GetError());
    failed_.insert(sprite.name);
    return nullptr;
  }
  ++loads_;
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  const int tw = surface->w, th = surface->h;
  return &cache_.insert(key, Texture{std::move(texture), tw, th}, sdl::texture_bytes(tw, th));
}

}  // namespace engine

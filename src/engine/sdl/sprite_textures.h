#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>

#include <SDL.h>

#include "engine/render/lru_cache.h"
#include "engine/sdl/sdl_handles.h"
#include "engine/render/sprite_catalog.h"

namespace engine {

/// Pixel size an SVG is rasterised at for a wanted size: rounded up to a step
/// of at least 32 px and an eighth of the size's power of two, so a sprite that
/// is animated in scale reuses a handful of textures and is at most ~12%
/// oversampled. Capped at 4096.
int svg_raster_bucket(float pixels);

/// Sprite textures for one SDL renderer. SVGs are rasterised per size bucket
/// so they stay crisp at any scale; PNGs are loaded once. Least recently used
/// textures go when the byte budget is exceeded.
class SpriteTextures {
 public:
  struct Texture {
    sdl::Texture texture;
    int w = 0;
    int h = 0;
  };

  SpriteTextures(SDL_Renderer* renderer, std::size_t budget_bytes);

  /// A texture good for drawing `sprite` at (|w| x |h|) output pixels, or
  /// nullptr if the file cannot be read (reported once per sprite).
  const Texture* get(const SpriteEntry& sprite, float w, float h);

  /// Files decoded or rasterised so far.
  std::size_t loads() const { return loads_; }
  std::size_t bytes_used() const { return cache_.bytes_used(); }
  void clear() { cache_.clear(); }

 private:
  struct Key {
    std::string name;
    int size = 0;  ///< raster bucket for SVGs, 0 for PNGs
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<std::string>{}(k.name) ^ (std::hash<int>{}(k.size) * 0x9e3779b97f4a7c15ull);
    }
  };

  sdl::Surface load(const SpriteEntry& sprite, int size) const;

  SDL_Renderer* renderer_;
  LruCache<Key, Texture, KeyHash> cache_;
  std::unordered_set<std::string> failed_;
  std::size_t loads_ = 0;
};

}  // namespace engine

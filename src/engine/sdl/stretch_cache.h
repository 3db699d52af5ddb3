#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include <SDL.h>

#include "engine/render/lru_cache.h"
#include "engine/sdl/sdl_handles.h"

namespace engine {

/// Pictures stretched with SDL's linear stretch, as its software renderer
/// stretches a scaled copy before blending it. A stretch asked for two frames
/// running (a panel settled at its pop-in's last scale) is kept, within a
/// byte budget; any other is made into one scratch surface, so a picture
/// whose size changes every frame allocates nothing.
class StretchCache {
 public:
  explicit StretchCache(std::size_t budget_bytes) : kept_(budget_bytes) {}

  /// A new frame: stretches asked for in the last one may now be kept.
  void begin_frame() {
    ++frame_;
    std::erase_if(asked_, [this](const auto& entry) { return entry.second + 1 < frame_; });
  }
  /// `from` of `picture` (`src`, 32 bits a pixel) stretched to w x h, at the
  /// top left of the surface returned, in `src`'s format; null when SDL
  /// refuses. `picture` names the pixels: a stretch is kept by it, so a
  /// picture's pixels must never change under the same id; 0 keeps nothing.
  /// Valid until the next call.
  SDL_Surface* get(std::uint64_t picture, SDL_Surface& src, const SDL_Rect& from, int w, int h);
  void clear() {
    kept_.clear();
    asked_.clear();
  }
  std::size_t bytes_used() const { return kept_.bytes_used(); }

 private:
  struct Key {
    std::uint64_t picture = 0;
    int x = 0, y = 0, src_w = 0, src_h = 0, w = 0, h = 0;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      std::size_t h = std::hash<std::uint64_t>{}(k.picture);
      for (int v : {k.x, k.y, k.src_w, k.src_h, k.w, k.h}) h = h * 1000003u ^ static_cast<std::size_t>(v);
      return h;
    }
  };

  LruCache<Key, sdl::Surface, KeyHash> kept_;
  /// Stretches not kept, by the frame that last asked for them.
  std::unordered_map<Key, std::uint64_t, KeyHash> asked_;
  sdl::Surface scratch_;
  std::uint64_t frame_ = 0;
};

}  // namespace engine

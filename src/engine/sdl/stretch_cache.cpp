/*
 * Looks for a kept stretch first, then gives one also asked for in the previous frame its own
 * surface, and otherwise overwrites the shared scratch.
 */
#include "engine/sdl/stretch_cache.h"

#include <algorithm>

namespace engine {

SDL_Surface* StretchCache::get(std::uint64_t picture, SDL_Surface& src, const SDL_Rect& from, int w, int h) {
  const Key key{picture, from.x, from.y, from.w, from.h, w, h};
  if (sdl::Surface* hit = kept_.find(key)) return hit->get();
  const Uint32 format = src.format->format;
  SDL_Rect source = from;
  SDL_Rect area{0, 0, w, h};
  auto it = picture != 0 ? asked_.find(key) : asked_.end();
  // A key noted in frame 7 passes in frame 8; a repeat within frame 7 does not and is stretched
  // into the scratch again.
  if (it != asked_.end() && it->second + 1 == frame_) {
    // Asked for again the frame after: kept from now on.
    asked_.erase(it);
    sdl::Surface made(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
    if (!made || SDL_SoftStretchLinear(&src, &source, made.get(), &area) != 0) return nullptr;
    return kept_.insert(key, std::move(made), sdl::texture_bytes(w, h)).get();
  }
  if (picture != 0) asked_[key] = frame_;
  if (!scratch_ || scratch_->format->format != format || scratch_->w < w || scratch_->h < h) {
    const bool same = scratch_ && scratch_->format->format == format;
    // Each side only grows while the format stays: 100x40 asked for 60x80 becomes 100x80.
    scratch_.reset(SDL_CreateRGBSurfaceWithFormat(0, same ? std::max(scratch_->w, w) : w,
                                                  same ? std::max(scratch_->h, h) : h, 32, format));
    if (!scratch_) return nullptr;
  }
  // Writes only the w x h corner; a larger scratch keeps older pixels beyond it.
  if (SDL_SoftStretchLinear(&src, &source, scratch_.get(), &area) != 0) return nullptr;
  return scratch_.get();
}

}  // namespace engine

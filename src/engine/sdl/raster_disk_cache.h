#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/render/raster_plan.h"
#include "engine/sdl/sdl_handles.h"

namespace engine {

/// Rasterised sprites kept on disk between launches, one file per picture and
/// raster size, named by a hash of the SVG's bytes, the size and the
/// rasteriser's version. A file is trusted only whole: its header, the PNG
/// inside and a check-sum of the decoded pixels must all agree, else it is
/// deleted and the sprite rasterised again. Safe to use from many threads at
/// once (and from two running games: files are replaced by rename).
class RasterDiskCache {
 public:
  struct Key {
    std::uint64_t content = 0;  ///< content_hash of the SVG file
    RasterPlan plan;
  };

  /// Keeps its files in `folder`, made when first needed.
  explicit RasterDiskCache(std::filesystem::path folder);

  /// The raster kept for `key`; null when there is none or it does not check out.
  sdl::Surface load(const Key& key) const;
  /// Keeps `surface` (32 bits a pixel) for `key`, to be read back in the
  /// same pixel format. Failures are silent: the cache is only a shortcut.
  void store(const Key& key, const SDL_Surface& surface) const;
  /// Deletes the least recently used files beyond `budget_bytes`, and temp
  /// files left by a crash.
  void trim(std::uintmax_t budget_bytes) const;

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path file_for(const Key& key) const;

 private:
  std::uint64_t key_hash(const Key& key) const;

  std::filesystem::path folder_;
  std::uint64_t version_salt_;
};

}  // namespace engine

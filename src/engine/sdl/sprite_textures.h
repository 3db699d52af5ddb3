#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <SDL.h>

#include "engine/render/lru_cache.h"
#include "engine/render/raster_plan.h"
#include "engine/render/sprite_catalog.h"
#include "engine/sdl/raster_workers.h"
#include "engine/sdl/sdl_handles.h"

namespace engine {

class RasterDiskCache;

/// Sprite textures for one SDL renderer. SVGs are rasterised per size bucket
/// so they stay crisp at any scale; PNGs are loaded once. With workers the
/// rasters are made in the background (and kept on disk between launches
/// when a folder is given); without, each is made when first asked for.
/// Least recently used textures go when the byte budget is exceeded, except
/// those of the frame being drawn and of the last frame shown.
class SpriteTextures {
 public:
  struct Texture {
    sdl::Texture texture;
    int w = 0;
    int h = 0;
    std::uint64_t used = 0;  ///< the frame that last drew it
    bool opaque = false;     ///< every pixel fully opaque
    /// Lockable for reading (software renderers, 32-bit pictures): the
    /// renderer may blend it itself.
    bool readable = false;
    /// Names these pixels for the renderer's stretch cache: never reused.
    std::uint64_t serial = 0;
  };
  struct Setup {
    std::size_t budget_bytes = std::size_t{64} << 20;
    int threads = 0;                  ///< 0: no workers, every raster made when asked for
    std::filesystem::path disk_cache; ///< empty: nothing kept between launches
  };
  using Urgency = RasterWorkers::Urgency;
  /// Textures over the budget let go at most per frame shown (freeing them
  /// costs the main thread).
  static constexpr std::size_t kTrimPerFrame = 4;

  SpriteTextures(SDL_Renderer* renderer, Setup setup);
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  /// A new frame is being resolved.
  void begin_frame() { ++frame_; }
  /// The frame just resolved was shown: its textures are now the ones to
  /// keep, and those the last one kept go within the budget, a few a frame.
  void frame_shown() {
    shown_frame_ = frame_;
    cache_.trim(kTrimPerFrame);
  }

  /// A ready texture sharp enough for drawing `sprite` in |w| x |h| output
  /// pixels (made for that size or a near one), or nullptr.
  const Texture* find(const SpriteEntry& sprite, float w, float h);
  /// A ready texture of the sprite at another size, blurry but close enough
  /// to show while the right one is made, or nullptr.
  const Texture* stand_in(const SpriteEntry& sprite, float w, float h);
  /// Asks the workers for the right raster (no-op without workers, or when
  /// it is ready, coming, or the file has failed).
  void request(const SpriteEntry& sprite, float w, float h, Urgency urgency, double order);
  struct Wanted {
    const SpriteEntry* sprite;
    float w, h;
    Urgency urgency;
    double order;
  };
  /// `request` for each, handed to the workers at once (a new scene's pictures).
  void request_all(const std::vector<Wanted>& wanted);
  /// Makes the right raster on this thread now; nullptr if the file fails.
  const Texture* make_now(const SpriteEntry& sprite, float w, float h);
  /// Turns finished rasters into textures, for about `budget` of time (at
  /// least one strip of rows). A big raster goes up a strip at a time over
  /// as many calls as it takes and is ready once whole; rasters left over
  /// wait for the next call. Returns how many were finished.
  int upload_done(std::chrono::microseconds budget);
  /// Waits until a worker finishes something or `timeout` passes.
  void wait_for_done(std::chrono::microseconds timeout);
  /// Forgets requests that are only ahead of need (a new scene replaces them).
  void forget_ahead_requests();

  /// The raster plan for `sprite` in a box; PNGs have the empty plan.
  static RasterPlan plan_for(const SpriteEntry& sprite, float w, float h);
  /// True when the file could not be read; reported once.
  bool failed(const SpriteEntry& sprite) const { return failed_.contains(sprite.name); }
  bool async() const { return workers_ != nullptr; }
  /// Rasters waiting for the workers or for upload.
  std::size_t backlog() const;

  /// Rasters made or read so far.
  std::size_t loads() const { return loads_; }
  std::size_t bytes_used() const { return cache_.bytes_used(); }
  void clear();

 private:
  struct Key {
    std::string name;
    RasterPlan plan;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      std::size_t h = std::hash<std::string>{}(k.name);
      for (int v : {k.plan.bound, k.plan.w, k.plan.h}) h = h * 1000003u ^ static_cast<std::size_t>(v);
      return h;
    }
  };

  RasterWorkers::Request request_for(const SpriteEntry& sprite, const RasterPlan& plan, Urgency urgency,
                                     double order) const;
  /// The texture of a finished raster, made now or from `made` (uploaded in
  /// strips); nullptr when the file failed.
  const Texture* insert(RasterWorkers::Done done, sdl::Texture made = nullptr);
  /// Uploads the front raster's next strips until `until`; true once whole.
  bool upload_strips(std::chrono::steady_clock::time_point until);
  /// The best ready texture of `name` by the rule `good`.
  template <class Good>
  const Texture* best_of(const std::string& name, float w, float h, Good good);

  SDL_Renderer* renderer_;
  /// A software renderer's textures are made readable (Texture::readable).
  bool readable_ = false;
  std::unique_ptr<RasterDiskCache> disk_;
  std::unique_ptr<RasterWorkers> workers_;
  LruCache<Key, Texture, KeyHash> cache_;
  std::unordered_map<std::string, std::vector<RasterPlan>> plans_of_;  // what the cache holds, per sprite
  std::deque<RasterWorkers::Done> to_upload_;
  /// The front raster's texture while it goes up in strips, and its rows done.
  sdl::Texture partial_;
  int partial_rows_ = 0;
  std::unordered_set<std::string> failed_;
  std::uint64_t frame_ = 1;
  std::uint64_t shown_frame_ = 0;
  std::size_t loads_ = 0;
  std::uint64_t serials_ = 0;
  std::thread trimmer_;
};

}  // namespace engine

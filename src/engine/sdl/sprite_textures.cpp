#include "engine/sdl/sprite_textures.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "engine/sdl/raster_disk_cache.h"
#include "engine/sdl/readable_texture.h"

namespace engine {

namespace {
using Clock = std::chrono::steady_clock;

// A raster bigger than this goes up in strips of kStripRows rows, a few per
// frame: a full-screen picture at once costs a software GL driver up to 10 ms.
constexpr std::size_t kStripUploadBytes = std::size_t{512} << 10;
constexpr int kStripRows = 64;

// What the disk cache may hold before the least recently used files go.
constexpr std::uintmax_t kDiskBudget = std::uintmax_t{256} << 20;
}  // namespace

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, Setup setup)
    : renderer_(renderer), readable_(sdl::is_software(renderer)), cache_(setup.budget_bytes) {
  if (!setup.disk_cache.empty()) {
    disk_ = std::make_unique<RasterDiskCache>(setup.disk_cache);
    // Off the main thread: listing the folder is the slow part.
    trimmer_ = std::thread([disk = disk_.get()] { disk->trim(kDiskBudget); });
  }
  if (setup.threads > 0) workers_ = std::make_unique<RasterWorkers>(setup.threads, disk_.get());
  cache_.set_keep_rule([this](const Texture& t) { return t.used >= std::min(frame_, shown_frame_); });
  cache_.set_evict_note([this](const Key& k) {
    auto it = plans_of_.find(k.name);
    if (it == plans_of_.end()) return;
    std::erase(it->second, k.plan);
    if (it->second.empty()) plans_of_.erase(it);
  });
}

SpriteTextures::~SpriteTextures() {
  workers_.reset();
  if (trimmer_.joinable()) trimmer_.join();
}

void SpriteTextures::clear() {
  cache_.clear();
  plans_of_.clear();
}

RasterPlan SpriteTextures::plan_for(const SpriteEntry& sprite, float w, float h) {
  if (sprite.format != SpriteFormat::svg) return {};
  return plan_svg_raster(sprite.natural_size, w, h);
}

template <class Good>
const SpriteTextures::Texture* SpriteTextures::best_of(const std::string& name, float w, float h, Good good) {
  auto it = plans_of_.find(name);
  if (it == plans_of_.end()) return nullptr;
  Texture* best = nullptr;
  Key key{name, {}};
  for (const RasterPlan& p : it->second) {
    key.plan = p;
    Texture* t = cache_.find(key);
    if (!t) continue;
    const TexelDensity d = texel_density(t->w, t->h, w, h);
    if (!good(d)) continue;
    // The fewest texels that still do: closest to one per pixel.
    if (!best || t->w * t->h < best->w * best->h) best = t;
  }
  if (best) best->used = frame_;
  return best;
}

const SpriteTextures::Texture* SpriteTextures::find(const SpriteEntry& sprite, float w, float h) {
  const RasterPlan plan = plan_for(sprite, w, h);
  if (Texture* exact = cache_.find({sprite.name, plan})) {
    exact->used = frame_;
    return exact;
  }
  if (sprite.format != SpriteFormat::svg) return nullptr;
  // A raster made for another size in the same bucket range serves as well:
  // a panel popping in from 95% reuses its full-size raster.
  const float exact_most = texel_density(plan.w, plan.h, w, h).most;
  return best_of(sprite.name, w, h, [exact_most](const TexelDensity& d) {
    return d.least >= 0.999f && d.most <= std::max(1.5f, exact_most * 1.01f);
  });
}

const SpriteTextures::Texture* SpriteTextures::stand_in(const SpriteEntry& sprite, float w, float h) {
  return best_of(sprite.name, w, h, [](const TexelDensity& d) { return d.stand_in(); });
}

RasterWorkers::Request SpriteTextures::request_for(const SpriteEntry& sprite, const RasterPlan& plan, Urgency urgency,
                                                   double order) const {
  return {sprite.name, sprite.file, sprite.format, plan, urgency, order};
}

void SpriteTextures::request(const SpriteEntry& sprite, float w, float h, Urgency urgency, double order) {
  if (!workers_ || failed(sprite)) return;
  const RasterPlan plan = plan_for(sprite, w, h);
  if (cache_.find({sprite.name, plan})) return;
  for (const auto& d : to_upload_) {
    if (d.name == sprite.name && d.plan == plan) return;
  }
  workers_->request(request_for(sprite, plan, urgency, order));
}

void SpriteTextures::request_all(const std::vector<Wanted>& wanted) {
  if (!workers_) return;
  std::vector<RasterWorkers::Request> requests;
  requests.reserve(wanted.size());
  for (const Wanted& w : wanted) {
    if (failed(*w.sprite)) continue;
    const RasterPlan plan = plan_for(*w.sprite, w.w, w.h);
    if (cache_.find({w.sprite->name, plan})) continue;
    const bool uploading = std::any_of(to_upload_.begin(), to_upload_.end(), [&](const auto& d) {
      return d.name == w.sprite->name && d.plan == plan;
    });
    if (!uploading) requests.push_back(request_for(*w.sprite, plan, w.urgency, w.order));
  }
  workers_->request_all(std::move(requests));
}

namespace {
/// A texture the surface can be copied into row by row, as readable_texture
/// or SDL_CreateTextureFromSurface would make it; null for other formats.
sdl::Texture texture_for_strips(SDL_Renderer* renderer, const SDL_Surface& s, bool readable) {
  const Uint32 format = s.format->format;
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888) return nullptr;
  return sdl::Texture(
      SDL_CreateTexture(renderer, format, readable ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, s.w, s.h));
}
}  // namespace

const SpriteTextures::Texture* SpriteTextures::insert(RasterWorkers::Done done, sdl::Texture made) {
  if (!done.surface) {
    if (failed_.insert(done.name).second) fmt::print(stderr, "sprites: cannot load \"{}\": {}\n", done.name, done.error);
    return nullptr;
  }
  sdl::Texture texture = std::move(made);
  if (!texture && readable_) texture = sdl::readable_texture(renderer_, *done.surface);
  // Both ways give a software renderer a streaming texture of the raster's
  // own 32-bit format.
  const bool readable = texture != nullptr && readable_;
  if (!texture) texture.reset(SDL_CreateTextureFromSurface(renderer_, done.surface.get()));
  if (!texture) {
    if (failed_.insert(done.name).second)
      fmt::print(stderr, "sprites: cannot make a texture of \"{}\": {}\n", done.name, SDL_GetError());
    return nullptr;
  }
  ++loads_;
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  const int tw = done.surface->w, th = done.surface->h;
  Key key{done.name, done.plan};
  auto& plans = plans_of_[done.name];
  if (std::find(plans.begin(), plans.end(), done.plan) == plans.end()) plans.push_back(done.plan);
  // Only a picture the frame being drawn asked for counts as drawn; one made
  // ahead of need stays within the budget until a frame draws it.
  const std::uint64_t used = done.urgency == Urgency::now ? frame_ : 0;
  Texture& t = cache_.insert(key, Texture{std::move(texture), tw, th, used, done.opaque, readable, ++serials_},
                             sdl::texture_bytes(tw, th));
  return &t;
}

const SpriteTextures::Texture* SpriteTextures::make_now(const SpriteEntry& sprite, float w, float h) {
  if (failed(sprite)) return nullptr;
  const RasterPlan plan = plan_for(sprite, w, h);
  if (Texture* hit = cache_.find({sprite.name, plan})) {
    hit->used = frame_;
    return hit;
  }
  return insert(RasterWorkers::make(request_for(sprite, plan, Urgency::now, 0), disk_.get(), nullptr, nullptr));
}

bool SpriteTextures::upload_strips(Clock::time_point until) {
  const SDL_Surface& s = *to_upload_.front().surface;
  if (!partial_) {
    partial_ = texture_for_strips(renderer_, s, readable_);
    partial_rows_ = 0;
    if (!partial_) return true;  // made whole by insert()
  }
  do {
    const int rows = std::min(kStripRows, s.h - partial_rows_);
    const SDL_Rect strip{0, partial_rows_, s.w, rows};
    const auto* from = static_cast<const std::uint8_t*>(s.pixels) + static_cast<std::ptrdiff_t>(partial_rows_) * s.pitch;
    if (SDL_UpdateTexture(partial_.get(), &strip, from, s.pitch) != 0) {
      partial_.reset();  // made whole by insert(), which reports a failure
      return true;
    }
    partial_rows_ += rows;
  } while (partial_rows_ < s.h && Clock::now() < until);
  return partial_rows_ >= s.h;
}

int SpriteTextures::upload_done(std::chrono::microseconds budget) {
  const auto until = Clock::now() + budget;
  int turned = 0;
  for (;;) {
    // Collected only as they are uploaded: what the workers have finished
    // stays theirs to count, so they pause while much waits.
    if (to_upload_.empty() && workers_) {
      for (auto& d : workers_->take_done()) to_upload_.push_back(std::move(d));
    }
    if (to_upload_.empty()) break;
    const SDL_Surface* s = to_upload_.front().surface.get();
    const bool big = s && static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h) > kStripUploadBytes;
    if (big && !upload_strips(until)) break;
    insert(std::move(to_upload_.front()), std::move(partial_));
    to_upload_.pop_front();
    partial_.reset();
    ++turned;
    if (Clock::now() >= until) break;
  }
  return turned;
}

void SpriteTextures::wait_for_done(std::chrono::microseconds timeout) {
  if (workers_ && to_upload_.empty()) workers_->wait_for_done(timeout);
}

void SpriteTextures::forget_ahead_requests() {
  if (workers_) workers_->drop_queued(Urgency::soon);
}

std::size_t SpriteTextures::backlog() const { return to_upload_.size() + (workers_ ? workers_->backlog() : 0); }

}  // namespace engine

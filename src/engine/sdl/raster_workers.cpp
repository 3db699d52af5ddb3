#include "engine/sdl/raster_workers.h"

#include <algorithm>
#include <cstring>

#include "engine/platform/background_memory.h"
#include "engine/platform/heap_policy.h"
#include "engine/platform/thread_priority.h"
#include "engine/render/content_hash.h"
#include "engine/sdl/file_bytes.h"
#include "engine/sdl/raster_disk_cache.h"
#include "engine/sdl/sprite_raster.h"

namespace engine {

namespace {

constexpr int kMaxThreads = 8;
// Copies of fresh rasters waiting to be written to disk, beyond which the
// writes go before pictures that are only ahead of need.
constexpr std::size_t kStoreBacklogBytes = std::size_t{8} << 20;
// Finished rasters not yet collected by the main thread, beyond which only
// pictures needed now are made: the uploads set the pace, not the workers.
constexpr std::size_t kWaitingBytes = std::size_t{8} << 20;
// What the rasters being made may hold at once (an estimate, see
// in_hand_cost); one is always let through, however large. While a music
// render holds memory, as much of this gives way to it (one
// raster still goes at a time).
constexpr std::size_t kInHandBytes = std::size_t{24} << 20;
// How often a worker held back for a music render looks again.
constexpr auto kRecheck = std::chrono::milliseconds(5);

std::size_t surface_bytes(const SDL_Surface& s) { return static_cast<std::size_t>(s.pitch) * static_cast<std::size_t>(s.h); }

std::vector<std::uint8_t> copy_pixels(const SDL_Surface& s) {
  const auto row = static_cast<std::size_t>(s.w) * 4;
  std::vector<std::uint8_t> out(row * static_cast<std::size_t>(s.h));
  for (int y = 0; y < s.h; ++y)
    std::memcpy(out.data() + row * static_cast<std::size_t>(y),
                static_cast<const std::uint8_t*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch, row);
  return out;
}

}  // namespace

int RasterWorkers::default_threads() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 2, kMaxThreads);
}

RasterWorkers::RasterWorkers(int threads, const RasterDiskCache* disk) : disk_(disk) {
  for (int i = 0; i < std::max(1, threads); ++i) {
    threads_.emplace_back([this] {
      run();
      // SDL keeps a thread's error text in storage of its own, freed by
      // itself only for threads it started.
      SDL_TLSCleanup();
    });
  }
}

RasterWorkers::~RasterWorkers() {
  {
    std::lock_guard lock(mutex_);
    // Pictures nobody will see are dropped; fresh rasters still reach the
    // disk (a few, bounded by the store backlog) for the next launch.
    std::erase_if(queue_, [](const Job& j) { return !j.store; });
    pending_.clear();
    closing_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

RasterWorkers::Done RasterWorkers::make(const Request& r, const RasterDiskCache* disk,
                                        std::vector<std::uint8_t>* keep_pixels, std::uint64_t* content) {
  Done d = make_surface(r, disk, keep_pixels, content);
  if (d.surface) d.opaque = fully_opaque(*d.surface);
  return d;
}

RasterWorkers::Done RasterWorkers::make_surface(const Request& r, const RasterDiskCache* disk,
                                                std::vector<std::uint8_t>* keep_pixels, std::uint64_t* content) {
  Done d{r.name, r.plan, nullptr, {}};
  d.urgency = r.urgency;
  const std::optional<std::string> file = read_file_bytes(r.file);
  if (!file) {
    d.error = "cannot read " + r.file.string();
    return d;
  }
  const std::string& bytes = *file;
  if (r.format == SpriteFormat::png) {
    d.surface = decode_image(bytes);
    if (!d.surface) d.error = "cannot decode " + r.file.string();
    return d;
  }
  const std::uint64_t hash = content_hash(bytes);
  if (content) *content = hash;
  if (disk) {
    d.surface = disk->load({hash, r.plan});
    if (d.surface) return d;
  }
  d.surface = rasterise_svg(bytes, r.plan);
  if (!d.surface) {
    d.error = "cannot rasterise " + r.file.string();
    return d;
  }
  if (disk && keep_pixels && d.surface->format->BytesPerPixel == 4) *keep_pixels = copy_pixels(*d.surface);
  return d;
}

std::size_t RasterWorkers::in_hand_cost(const Job& job) {
  if (job.store) return job.pixels.size();
  // About two rasters' worth at the most: the rasteriser's picture and the
  // one averaged down from it, or a fresh raster and its copy for the disk.
  const RasterPlan& p = job.request.plan;
  return 2 * static_cast<std::size_t>(std::max(p.w, 0)) * static_cast<std::size_t>(std::max(p.h, 0)) * 4;
}

std::deque<RasterWorkers::Job>::iterator RasterWorkers::next_job_locked() {
  const auto store = [this] { return std::find_if(queue_.begin(), queue_.end(), [](const Job& j) { return j.store; }); };
  if (queue_.empty()) return queue_.end();
  const Job& first = queue_.front();
  if (first.store) return queue_.begin();
  const bool now = first.request.urgency == Urgency::now;
  // Writes go first while many wait; pictures wait while many are done and
  // not collected, or while those in hand hold enough. The queue's order
  // stands: a small picture never overtakes a large one.
  const std::size_t in_hand_limit = kInHandBytes - std::min(BackgroundMemory::held(), kInHandBytes);
  const bool hold = (store_backlog_ > kStoreBacklogBytes && !now) || (waiting_bytes_ > kWaitingBytes && !now) ||
                    (in_hand_bytes_ > 0 && in_hand_bytes_ + in_hand_cost(first) > in_hand_limit);
  return hold ? store() : queue_.begin();
}

void RasterWorkers::queue_locked(Job job) {
  auto before = [](const Job& a, const Job& b) {
    if (a.store != b.store) return !a.store;
    if (a.request.urgency != b.request.urgency) return a.request.urgency < b.request.urgency;
    return a.request.order < b.request.order;
  };
  queue_.insert(std::upper_bound(queue_.begin(), queue_.end(), job, before), std::move(job));
}

bool RasterWorkers::request_locked(Request& r) {
  const Key key = key_of(r.name, r.plan);
  if (auto it = pending_.find(key); it != pending_.end()) {
    if (r.urgency >= it->second) return false;
    // Still queued? Then it moves up; if already in hand it comes soon anyway.
    auto job = std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) {
      return !j.store && key_of(j.request.name, j.request.plan) == key;
    });
    if (job == queue_.end()) return false;
    Job moved = std::move(*job);
    queue_.erase(job);
    moved.request.urgency = r.urgency;
    moved.request.order = r.order;
    it->second = r.urgency;
    queue_locked(std::move(moved));
    return true;
  }
  for (const Done& d : done_) {
    if (key_of(d.name, d.plan) == key) return false;
  }
  pending_[key] = r.urgency;
  Job job;
  job.request = std::move(r);
  queue_locked(std::move(job));
  return true;
}

void RasterWorkers::request(Request r) {
  bool queued = false;
  {
    std::lock_guard lock(mutex_);
    queued = request_locked(r);
  }
  if (queued) wake_.notify_one();
}

void RasterWorkers::request_all(std::vector<Request> requests) {
  // In the queue's own order, each lands at the end of its urgency.
  std::stable_sort(requests.begin(), requests.end(), [](const Request& a, const Request& b) {
    return a.urgency != b.urgency ? a.urgency < b.urgency : a.order < b.order;
  });
  std::size_t queued = 0;
  {
    std::lock_guard lock(mutex_);
    for (Request& r : requests) queued += request_locked(r) ? 1 : 0;
  }
  if (queued == 1) {
    wake_.notify_one();
  } else if (queued > 1) {
    wake_.notify_all();
  }
}

void RasterWorkers::drop_queued(Urgency urgency) {
  std::lock_guard lock(mutex_);
  for (auto it = queue_.begin(); it != queue_.end();) {
    if (!it->store && it->request.urgency == urgency) {
      pending_.erase(key_of(it->request.name, it->request.plan));
      it = queue_.erase(it);
    } else {
      ++it;
    }
  }
}

std::vector<RasterWorkers::Done> RasterWorkers::take_done() {
  std::vector<Done> done;
  {
    std::lock_guard lock(mutex_);
    done = std::exchange(done_, {});
    if (std::exchange(waiting_bytes_, 0) <= kWaitingBytes) return done;
  }
  wake_.notify_all();  // workers held back by the waiting rasters may go on
  return done;
}

void RasterWorkers::wait_for_done(std::chrono::microseconds timeout) {
  std::unique_lock lock(mutex_);
  finished_.wait_for(lock, timeout, [this] { return !done_.empty() || closing_; });
}

bool RasterWorkers::pending(const std::string& name, const RasterPlan& plan) const {
  std::lock_guard lock(mutex_);
  return pending_.contains(key_of(name, plan));
}

std::size_t RasterWorkers::backlog() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

void RasterWorkers::run() {
  lower_this_thread_priority();
  std::unique_lock lock(mutex_);
  for (;;) {
    auto next = queue_.end();
    const auto ready = [&] { return (next = next_job_locked()) != queue_.end() || (closing_ && queue_.empty()); };
    // Jobs held back look again now and then: the end of a music render
    // wakes nobody. An empty queue waits for a request.
    while (!ready()) {
      if (queue_.empty()) {
        wake_.wait(lock);
      } else {
        wake_.wait_for(lock, kRecheck);
      }
    }
    if (next == queue_.end()) return;  // closing, nothing left
    Job job = std::move(*next);
    queue_.erase(next);
    if (job.store) store_backlog_ -= job.pixels.size();
    const std::size_t cost = in_hand_cost(job);
    in_hand_bytes_ += cost;
    ++in_hand_;
    lock.unlock();

    if (job.store) {
      sdl::Surface s(SDL_CreateRGBSurfaceWithFormatFrom(job.pixels.data(), job.w, job.h, 32, job.w * 4, job.format));
      if (s && disk_) disk_->store({job.content, job.request.plan}, *s);
      s.reset();
      job.pixels = {};
      lock.lock();
      --in_hand_;
      in_hand_bytes_ -= cost;
      wake_.notify_all();
      if (queue_.empty() && in_hand_ == 0) {
        lock.unlock();
        return_free_pages_to_system();
        lock.lock();
      }
      continue;
    }
    Job store;
    Done d = make(job.request, disk_, &store.pixels, &store.content);
    if (!store.pixels.empty() && d.surface) {
      store.store = true;
      store.request = job.request;
      store.request.urgency = Urgency::spare;
      store.w = d.surface->w;
      store.h = d.surface->h;
      store.format = d.surface->format->format;
    }
    lock.lock();
    --in_hand_;
    in_hand_bytes_ -= cost;
    pending_.erase(key_of(job.request.name, job.request.plan));
    if (d.surface) waiting_bytes_ += surface_bytes(*d.surface);
    done_.push_back(std::move(d));
    if (store.store) {
      store_backlog_ += store.pixels.size();
      queue_locked(std::move(store));
    }
    finished_.notify_all();
    if (!queue_.empty()) {
      wake_.notify_all();  // what this one held may let others start
    } else if (in_hand_ == 0) {
      // A batch is over: what its rasterising freed goes back to the system.
      lock.unlock();
      return_free_pages_to_system();
      lock.lock();
    }
  }
}

}  // namespace engine

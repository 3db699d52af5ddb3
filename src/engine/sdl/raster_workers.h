#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/render/raster_plan.h"
#include "engine/render/sprite_catalog.h"
#include "engine/sdl/sdl_handles.h"

namespace engine {

class RasterDiskCache;

/// Turns sprite files into pixels on background threads: a raster kept on
/// disk is read back, anything else decoded or rasterised and then kept.
/// The main thread asks for rasters and collects the finished ones; it never
/// waits on a worker unless it chooses to. What the workers hold is bounded:
/// rasters in hand by their size, finished ones by what is not yet collected
/// (pictures needed now always go ahead).
class RasterWorkers {
 public:
  /// Sooner before later; within one urgency, lower `order` first.
  enum class Urgency { now = 0, soon = 1, spare = 2 };

  struct Request {
    std::string name;  ///< the catalog entry's full name
    std::filesystem::path file;
    SpriteFormat format = SpriteFormat::svg;
    RasterPlan plan;   ///< for SVGs; ignored for PNGs
    Urgency urgency = Urgency::soon;
    double order = 0;
  };
  struct Done {
    std::string name;
    RasterPlan plan;
    sdl::Surface surface;  ///< null when the file could not be read or drawn
    std::string error;
    /// Every pixel fully opaque: the picture may be copied, not blended.
    bool opaque = false;
    /// As asked for when the raster was started.
    Urgency urgency = Urgency::soon;
  };

  /// `threads` at least 1; `disk` may be null (nothing kept between
  /// launches) and must outlive the workers.
  RasterWorkers(int threads, const RasterDiskCache* disk);
  /// Drops the queued rasters, finishes the ones in hand and the queued
  /// disk writes, then stops the threads.
  ~RasterWorkers();
  RasterWorkers(const RasterWorkers&) = delete;
  RasterWorkers& operator=(const RasterWorkers&) = delete;

  /// The machine's cores less one for the game, at least 2, at most 8.
  static int default_threads();

  /// Queues a raster unless it is queued, in hand or done and not yet
  /// collected; asking again more urgently moves it up.
  void request(Request r);
  /// The same for many at once, under one lock and with one wake-up: a new
  /// scene asks for hundreds, and taking the lock for each one queued the
  /// main thread behind the workers it had just woken.
  void request_all(std::vector<Request> requests);
  /// Forgets queued requests of `urgency` not yet started (a new scene's
  /// pictures replace the old one's).
  void drop_queued(Urgency urgency);
  /// Finished rasters since the last call, in the order they finished.
  std::vector<Done> take_done();
  /// Waits until a raster is done (or was already) or `timeout` passes.
  void wait_for_done(std::chrono::microseconds timeout);
  /// True while `name` at `plan` is queued or being made.
  bool pending(const std::string& name, const RasterPlan& plan) const;
  /// Number of rasters queued or being made, disk writes excluded.
  std::size_t backlog() const;

  /// Makes one raster on the calling thread, as a worker would (disk cache
  /// first). Used for small pictures needed at once, and by tests.
  static Done make(const Request& r, const RasterDiskCache* disk, std::vector<std::uint8_t>* keep_pixels,
                   std::uint64_t* content);

 private:
  static Done make_surface(const Request& r, const RasterDiskCache* disk, std::vector<std::uint8_t>* keep_pixels,
                           std::uint64_t* content);
  using Key = std::tuple<std::string, int, int, int>;
  static Key key_of(const std::string& name, const RasterPlan& p) { return {name, p.bound, p.w, p.h}; }
  struct Job {
    Request request;
    // A disk write: the pixels of a fresh raster, copied for the encoder.
    bool store = false;
    std::uint64_t content = 0;
    int w = 0, h = 0;
    std::uint32_t format = 0;
    std::vector<std::uint8_t> pixels;
  };

  void run();
  void queue_locked(Job job);
  /// Queues `r` unless it is already wanted as urgently; true if it was queued.
  bool request_locked(Request& r);
  /// The job to start next, or end() when none may start yet.
  std::deque<Job>::iterator next_job_locked();
  /// The bytes a job holds while in hand, roughly.
  static std::size_t in_hand_cost(const Job& job);

  const RasterDiskCache* disk_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  std::deque<Job> queue_;  // kept sorted by (urgency, order); disk writes last
  std::map<Key, Urgency> pending_;
  std::vector<Done> done_;
  std::size_t in_hand_ = 0;
  std::size_t store_backlog_ = 0;  // bytes of pixels queued for disk writes
  std::size_t waiting_bytes_ = 0;  // bytes of pixels in done_
  std::size_t in_hand_bytes_ = 0;  // in_hand_cost of the jobs in hand
  bool closing_ = false;  // no more rasters; disk writes still go
  std::vector<std::thread> threads_;
};

}  // namespace engine

#include "engine/audio/clip_library.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>


#include <fmt/core.h>

#include "engine/audio/synth.h"
#include "engine/platform/background_memory.h"
#include "engine/platform/heap_policy.h"

namespace engine {

struct ClipLibrary::Entry {
  synth::Recipe recipe;
  std::size_t frames = 0;
  std::mutex render_mutex;  // held for the whole render: one render per clip
  mutable std::mutex state_mutex;
  std::shared_ptr<const PcmClip> pcm;
  mutable std::uint64_t last_used = 0;  // under state_mutex: a tick of the library's use counter
};

struct ClipLibrary::Workers {
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::deque<std::string> queue;
  std::set<std::string> pending;  // queued or rendering, so a clip is queued once
  int busy = 0;
  // A music clip renders on threads of its own and needs tens of megabytes
  // while it does: one at a time bounds the peak.
  bool music_busy = false;
  bool stop = false;
  std::vector<std::thread> threads;

  mutable std::mutex stats_mutex;
  std::vector<RenderStat> stats;
};

namespace {
// A music render's clip and its notes' samples, roughly (8 to 10 bytes a
// frame in the game's pieces).
constexpr std::size_t kMusicRenderBytesPerFrame = 10;
// Ticks of use, for dropping the music heard longest ago first.
std::atomic<std::uint64_t> use_clock{0};
}  // namespace

ClipLibrary::ClipLibrary() : workers_(std::make_unique<Workers>()) {}

ClipLibrary::ClipLibrary(const std::filesystem::path& folder) : ClipLibrary() {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& item : std::filesystem::directory_iterator(folder, ec)) {
    if (item.path().extension() == ".json") {
      files.push_back(item.path());
    }
  }
  if (ec) {
    errors_.push_back(fmt::format("{}: cannot list sounds: {}", folder.filename().string(), ec.message()));
    return;
  }
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    try {
      auto entry = std::make_unique<Entry>();
      entry->recipe = synth::load_recipe(file);
      entry->frames = synth::clip_frames(entry->recipe);
      entries_[file.stem().string()] = std::move(entry);
    } catch (const RecipeError& e) {
      errors_.emplace_back(e.what());
    }
  }
}

ClipLibrary::~ClipLibrary() {
  {
    std::lock_guard lock(workers_->mutex);
    workers_->stop = true;
  }
  workers_->wake.notify_all();
  for (auto& t : workers_->threads) {
    t.join();
  }
}

void ClipLibrary::add(const std::string& name, std::string_view recipe_json) {
  auto entry = std::make_unique<Entry>();
  entry->recipe = synth::parse_recipe(recipe_json, name);
  entry->frames = synth::clip_frames(entry->recipe);
  entries_[name] = std::move(entry);
}

ClipLibrary::Entry* ClipLibrary::find(std::string_view name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : it->second.get();
}

bool ClipLibrary::contains(std::string_view name) const { return find(name) != nullptr; }

std::vector<std::string> ClipLibrary::names() const {
  std::vector<std::string> out;
  for (const auto& [name, entry] : entries_) {
    out.push_back(name);
  }
  return out;
}

double ClipLibrary::length(std::string_view name) const {
  const Entry* e = find(name);
  return e ? static_cast<double>(e->frames) / kSampleRate : 0.0;
}

bool ClipLibrary::is_music(std::string_view name) const {
  const Entry* e = find(name);
  return e && e->recipe.kind == synth::Recipe::Kind::music;
}

bool ClipLibrary::loops(std::string_view name) const {
  const Entry* e = find(name);
  return e && e->recipe.loop;
}

std::shared_ptr<const PcmClip> ClipLibrary::get_if_ready(std::string_view name) const {
  const Entry* e = find(name);
  if (!e) {
    return nullptr;
  }
  std::lock_guard lock(e->state_mutex);
  if (e->pcm) e->last_used = ++use_clock;
  return e->pcm;
}

std::shared_ptr<const PcmClip> ClipLibrary::get(std::string_view name) {
  Entry* e = find(name);
  if (!e) {
    return nullptr;
  }
  if (auto ready = get_if_ready(name)) {
    return ready;
  }
  std::lock_guard render_lock(e->render_mutex);
  if (auto ready = get_if_ready(name)) {
    return ready;  // another thread finished it while we waited
  }
  const bool music = e->recipe.kind == synth::Recipe::Kind::music;
  // What the budget would let go once this clip is made goes before: the
  // render's own peak then comes on top of less.
  if (music) drop_unused_music(e, e->frames * 2 * sizeof(std::int16_t));
  // A music render holds its notes and the clip: other background work
  // holds back meanwhile.
  const BackgroundMemory::Hold hold(music ? e->frames * kMusicRenderBytesPerFrame : 0);
  auto start = std::chrono::steady_clock::now();
  auto pcm = std::make_shared<const PcmClip>(render_recipe(e->recipe));
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  {
    std::lock_guard lock(e->state_mutex);
    e->pcm = pcm;
    e->last_used = ++use_clock;
  }
  {
    std::lock_guard lock(workers_->stats_mutex);
    workers_->stats.push_back({std::string(name), pcm->seconds(), ms});
  }
  if (music) drop_unused_music(e, 0);
  return pcm;
}

void ClipLibrary::set_music_budget(std::size_t bytes) { music_budget_ = bytes; }

void ClipLibrary::drop_unused_music(const Entry* keep, std::size_t coming) {
  struct Kept {
    Entry* entry;
    std::uint64_t last_used;
    std::size_t bytes;
  };
  std::vector<Kept> music;
  std::size_t total = coming;
  for (const auto& [name, e] : entries_) {
    if (e->recipe.kind != synth::Recipe::Kind::music) continue;
    std::lock_guard lock(e->state_mutex);
    if (!e->pcm) continue;
    const std::size_t bytes = e->pcm->samples.size() * sizeof(std::int16_t);
    total += bytes;
    if (e.get() != keep) music.push_back({e.get(), e->last_used, bytes});
  }
  std::sort(music.begin(), music.end(), [](const Kept& a, const Kept& b) { return a.last_used < b.last_used; });
  for (const Kept& k : music) {
    if (total <= music_budget_) break;
    std::lock_guard lock(k.entry->state_mutex);
    // Only the library's own copy: a clip in a player's hands stays.
    if (k.entry->pcm.use_count() != 1) continue;
    k.entry->pcm.reset();
    total -= k.bytes;
  }
}

void ClipLibrary::preload(const std::vector<std::string>& names) {
  Workers& w = *workers_;
  {
    std::lock_guard lock(w.mutex);
    for (const auto& name : names) {
      if (contains(name) && !get_if_ready(name) && w.pending.insert(name).second) {
        w.queue.push_back(name);
      }
    }
    if (w.threads.empty() && !w.queue.empty()) {
      // Leave a core for the game; a handful of threads covers a scene.
      unsigned cores = std::max(2u, std::thread::hardware_concurrency());
      unsigned count = std::min(4u, cores - 1);
      for (unsigned i = 0; i < count; ++i) {
        // Renders keep the normal priority: the title music is awaited.
        w.threads.emplace_back([this, &w] {
          std::unique_lock worker_lock(w.mutex);
          // The first queued clip this thread may take: any effect, music only when none renders.
          auto next = [this, &w] {
            return std::find_if(w.queue.begin(), w.queue.end(),
                                [this, &w](const std::string& n) { return !w.music_busy || !is_music(n); });
          };
          while (true) {
            w.wake.wait(worker_lock, [&] { return w.stop || next() != w.queue.end(); });
            if (w.stop) {
              return;
            }
            auto it = next();
            std::string name = std::move(*it);
            w.queue.erase(it);
            const bool music = is_music(name);
            if (music) w.music_busy = true;
            ++w.busy;
            worker_lock.unlock();
            get(name);
            if (music) return_freed_memory();
            worker_lock.lock();
            w.pending.erase(name);
            --w.busy;
            if (music) {
              w.music_busy = false;
              w.wake.notify_all();
            }
            if (w.queue.empty() && w.busy == 0) {
              w.idle.notify_all();
            }
          }
        });
      }
    }
  }
  w.wake.notify_all();
}

void ClipLibrary::preload_all() { preload(names()); }

void ClipLibrary::return_freed_memory() {
  // A render frees tens of megabytes that the allocator would otherwise keep
  // for itself; the game's peak is what the system sees.
  return_free_pages_to_system();
}

void ClipLibrary::wait_for_preload() {
  Workers& w = *workers_;
  std::unique_lock lock(w.mutex);
  w.idle.wait(lock, [&w] { return (w.queue.empty() && w.busy == 0) || w.stop; });
}

std::vector<ClipLibrary::RenderStat> ClipLibrary::render_stats() const {
  std::lock_guard lock(workers_->stats_mutex);
  return workers_->stats;
}

}  // namespace engine

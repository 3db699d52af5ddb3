#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/pcm_clip.h"
#include "engine/audio/recipe.h"

namespace engine {

/// Every sound recipe of the game, by name (the file stem: "BGM_farm").
/// Lengths are known at once; samples are rendered on first use, or ahead
/// of time on background threads with preload(), and kept. Background
/// renders go in the order asked for, effects beside music, but never two
/// music clips at once (each takes threads and tens of megabytes of its own).
/// Thread-safe, except add(), which belongs to set-up.
class ClipLibrary {
 public:
  struct RenderStat {
    std::string name;
    double seconds = 0;    ///< clip length
    double render_ms = 0;  ///< wall time spent rendering it
  };

  ClipLibrary();
  /// Reads every *.json in `folder`. A recipe that cannot be used is left
  /// out and reported in errors() (with its file name); the rest still load.
  explicit ClipLibrary(const std::filesystem::path& folder);
  ~ClipLibrary();
  ClipLibrary(const ClipLibrary&) = delete;
  ClipLibrary& operator=(const ClipLibrary&) = delete;

  /// Adds or replaces a clip from recipe JSON; throws RecipeError.
  void add(const std::string& name, std::string_view recipe_json);

  const std::vector<std::string>& errors() const { return errors_; }
  bool contains(std::string_view name) const;
  std::vector<std::string> names() const;
  /// Seconds, without rendering; 0 when unknown.
  double length(std::string_view name) const;
  bool is_music(std::string_view name) const;
  bool loops(std::string_view name) const;

  /// The samples, rendering now if nobody has yet (blocks while another
  /// thread renders the same clip). nullptr when unknown.
  std::shared_ptr<const PcmClip> get(std::string_view name);
  /// The samples if already rendered, else nullptr; never blocks on a render.
  std::shared_ptr<const PcmClip> get_if_ready(std::string_view name) const;

  /// Queues clips for rendering on background threads and returns at once.
  /// Unknown names are ignored.
  void preload(const std::vector<std::string>& names);
  void preload_all();
  /// Blocks until every queued render is done.
  void wait_for_preload();

  /// One entry per clip rendered so far, in the order they finished.
  std::vector<RenderStat> render_stats() const;

  /// Rendered music kept beyond this many bytes of samples is let go, the
  /// clip heard longest ago first, once no player holds it (before a music
  /// render, as if that clip were kept already); a later play renders it
  /// again. Effects are always kept (they are small).
  void set_music_budget(std::size_t bytes);
  /// Applies the budget now: for a player that has just let a clip go.
  void trim_music() { drop_unused_music(nullptr, 0); }
  static constexpr std::size_t kDefaultMusicBudget = std::size_t{12} << 20;

 private:
  struct Entry;
  struct Workers;

  Entry* find(std::string_view name) const;
  /// Hands memory freed by a render back to the system.
  static void return_freed_memory();
  /// Applies the music budget as if `coming` more bytes were kept; `keep`
  /// (being or just rendered) stays.
  void drop_unused_music(const Entry* keep, std::size_t coming);

  std::map<std::string, std::unique_ptr<Entry>, std::less<>> entries_;
  std::vector<std::string> errors_;
  std::unique_ptr<Workers> workers_;
  std::atomic<std::size_t> music_budget_{kDefaultMusicBudget};
};

}  // namespace engine

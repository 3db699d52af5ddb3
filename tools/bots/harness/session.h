#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/clip_library.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/save/pref_store.h"

namespace bots {

/// The game as one player's device runs it, headless: a save that outlives
/// every launch, a local wall clock that keeps moving while the game is
/// closed, and one launch of the program at a time on the real scene files.
/// Frames run at the game's fixed 60 Hz on a virtual clock, with no drawing
/// unless something asks for the picture.
class Session {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  /// `seed` decides every random draw of the game, launch after launch.
  Session(std::filesystem::path assets, std::uint64_t seed);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  /// Starts the program: statics as a fresh process has them, a new engine
  /// on the kept save, the title scene.
  void launch();
  /// Ends the program as the system does: every scene is disabled (the farm
  /// saves), the save is made durable.
  void close();
  bool running() const { return engine_ != nullptr; }
  /// The device sits with the game closed: only the wall clock moves.
  void away(double seconds);

  /// Runs one frame; nothing when the game is closed.
  void step();
  engine::Engine& engine() { return *engine_; }
  engine::PrefStore& store() { return store_; }
  const std::filesystem::path& assets() const { return assets_; }

  /// Local wall-clock time, seconds since the epoch.
  double wall_clock() const;
  /// Seconds of play across all launches, and frames.
  double played_seconds() const { return static_cast<double>(frames_) * kFrame; }
  std::int64_t frames() const { return frames_; }
  int launches() const { return launches_; }

  /// Frames run and the time they took, by the scene they ran in; the frames
  /// that ended by building a scene count as "loading" it.
  struct FrameCost {
    std::int64_t frames = 0;
    double seconds = 0;
  };
  const std::map<std::string, FrameCost>& frame_costs() const { return costs_; }

 private:
  std::filesystem::path assets_;
  std::uint64_t seed_;
  engine::PrefStore store_;
  engine::ClipLibrary clips_;
  engine::NullAudioBackend audio_;
  std::unique_ptr<engine::Engine> engine_;
  /// The wall clock when the running launch began (or now, while closed).
  double launch_clock_;
  std::int64_t frames_ = 0;
  int launches_ = 0;
  std::map<std::string, FrameCost> costs_;
};

}  // namespace bots

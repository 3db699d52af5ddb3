#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/options.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/clip_library.h"
#include "engine/core/engine.h"
#include "engine/save/pref_store.h"

namespace app {

/// Everything one run of the game needs, wired together: the store, the
/// sound clips and back end, and the engine with the game's types.
class GameHost {
 public:
  enum class Mode { desktop, headless };

  GameHost(const Options& options, std::filesystem::path assets, Mode mode);
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  engine::Engine& engine() { return *engine_; }
  engine::PrefStore& store() { return *store_; }
  engine::AudioBackend& audio() { return *audio_; }
  engine::ClipLibrary& clips() { return *clips_; }
  /// Runs the first scene (built at once); the desktop game then parses the
  /// other scene files in the background.
  void start(const std::string& scene);

 private:
  Mode mode_;
  std::unique_ptr<engine::PrefStore> store_;
  std::unique_ptr<engine::ClipLibrary> clips_;
  std::unique_ptr<engine::AudioBackend> audio_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace app

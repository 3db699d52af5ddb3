#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/clip_library.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/scene_loader.h"
#include "engine/save/pref_store.h"

namespace engine_test {

/// An engine with no game types, an in-memory store and silent audio; scenes
/// come from JSON in the test.
class EngineFixture {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  EngineFixture();
  ~EngineFixture();

  engine::Engine& engine() { return engine_; }
  engine::PrefStore& store() { return store_; }

  /// Writes the scene file `name` and loads it as the game does.
  void set_scene(const nlohmann::json& data, const std::string& name = "test");
  /// Writes the prefab file `name` for scenes to use.
  void write_prefab(const nlohmann::json& data, const std::string& name);
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_.step(kFrame);
  }

 private:
  std::filesystem::path assets_;
  engine::PrefStore store_;
  engine::ClipLibrary clips_;
  engine::NullAudioBackend audio_;
  engine::Engine engine_;
};

}  // namespace engine_test

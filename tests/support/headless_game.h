#pragma once

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/audio/clip_library.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/render/scene_drawer.h"
#include "engine/save/pref_store.h"
#include "game/register_types.h"
#include "game/state/Zuraviz.h"

namespace testing_support {

inline std::filesystem::path asset_dir() {
  if (const char* env = std::getenv("TIDES_ASSET_DIR"); env && *env) return env;
  return TIDES_ASSET_DIR;
}

/// The game running headless on the real scene files: an in-memory store,
/// silent audio that keeps time, a virtual wall clock and a fixed seed.
class HeadlessGame {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  HeadlessGame() : HeadlessGame(std::make_unique<engine::PrefStore>()) {}
  explicit HeadlessGame(std::unique_ptr<engine::PrefStore> store)
      : store_(std::move(store)),
        clips_(std::make_unique<engine::ClipLibrary>(asset_dir() / "sounds")),
        audio_(std::make_unique<engine::NullAudioBackend>(*clips_)) {
    game::Zuraviz::reset_statics();
    engine_ = std::make_unique<engine::Engine>(engine::AssetPaths{asset_dir()}, *store_, *audio_,
                                               engine::WallClock::fixed(*engine::WallClock::parse("2026-01-05 09:00:00")));
    engine_->random().seed(7);
    engine_->set_strict_names(true);
    game::register_types(engine_->types());
  }
  ~HeadlessGame() { engine_->shutdown(); }

  engine::Engine& engine() { return *engine_; }
  engine::PrefStore& store() { return *store_; }
  engine::NullAudioBackend& audio() { return *audio_; }

  void load(const std::string& scene) { engine_->load_scene_now(scene); }
  /// Makes the store hold a game past its introduction: no debt collector's
  /// line and no farm tour over the farm's own controls.
  void continue_past_tutorial() {
    store_->set_int("isNew", 0);
    store_->set_int("isQuest", 6);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_->step(kFrame);
  }
  /// Runs the frames it takes for at least `s` seconds to pass.
  void seconds(double s) { frames(static_cast<int>(std::ceil(s / kFrame - 1e-9))); }
  const std::string& scene() { return engine_->scene()->name(); }

  engine::GameObject& object(const std::string& name) {
    auto* o = engine_->find_object(name);
    if (!o) throw std::runtime_error("no object '" + name + "'");
    return *o;
  }
  template <class T>
  T& component(const std::string& object_name) {
    auto* c = object(object_name).get_component<T>();
    if (!c) throw std::runtime_error("object '" + object_name + "' has no such component");
    return *c;
  }
  bool shown(const std::string& name) { return object(name).active_in_hierarchy(); }

  /// A finger down and up on the object's centre (two frames), through the hit test.
  void tap(const std::string& name) {
    const auto p = engine::SceneDrawer::frame_position_of(object(name));
    engine_->input().push_pointer(engine::Input::PointerEvent::Kind::down, p);
    frames(1);
    engine_->input().push_pointer(engine::Input::PointerEvent::Kind::up, p);
    frames(1);
  }
  void press_key(engine::Key k) {
    engine_->input().push_key(k, true);
    frames(1);
    engine_->input().push_key(k, false);
    frames(1);
  }

 private:
  std::unique_ptr<engine::PrefStore> store_;
  std::unique_ptr<engine::ClipLibrary> clips_;
  std::unique_ptr<engine::NullAudioBackend> audio_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support

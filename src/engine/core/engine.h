#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/platform/random.h"
#include "engine/platform/wall_clock.h"
#include "engine/render/draw_list.h"

namespace engine {

class AudioBackend;
class EventSystem;
class PrefStore;
class SceneDrawer;

/// Where the game's data lives.
struct AssetPaths {
  std::filesystem::path root;
  std::filesystem::path scenes() const { return root / "scenes"; }
  std::filesystem::path prefabs() const { return root / "prefabs"; }
  std::filesystem::path anims() const { return root / "anims"; }
  std::filesystem::path sprites() const { return root / "sprites"; }
  std::filesystem::path sounds() const { return root / "sounds"; }
};

/// Owns the running scene and the services the game's components use, and
/// runs one frame at a time:
/// clock, input, physics, starts, updates, routines, end-of-frame removals,
/// drawing, then a requested scene load.
class Engine {
 public:
  Engine(AssetPaths assets, PrefStore& prefs, AudioBackend& audio, WallClock clock);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  TypeRegistry& types() { return types_; }
  const AssetPaths& assets() const { return assets_; }
  PrefStore& prefs() { return *prefs_; }
  AudioBackend& audio() { return *audio_; }
  Input& input() { return input_; }
  WallClock& clock() { return clock_; }
  Random& random() { return random_; }
  EventSystem& events() { return *events_; }
  /// Null when nothing is shown (headless); set by the shell. A scene already
  /// loaded is announced to it (Renderer::prefetch).
  void set_renderer(Renderer* renderer);
  /// Runs between input and starts at a fixed step; the dive's physics hooks in here.
  void set_fixed_step(std::function<void(float)> step) { fixed_step_ = std::move(step); }

  /// Asks for `name` to be loaded at the end of this frame (the last request wins).
  void load_scene(std::string name);
  /// Builds `name` now, replacing the current scene (start-up, tests).
  void load_scene_now(const std::string& name);
  /// Makes a scene built elsewhere (tests, tools) the current one; the old
  /// one is unloaded first, as by a load.
  void replace_scene(std::unique_ptr<Scene> scene);
  Scene* scene() { return scene_.get(); }
  const std::string& pending_scene() const { return pending_scene_; }
  /// Scene-independent objects that survive every load.
  Scene& persistent() { return *persistent_; }
  /// Moves a root object of the current scene into the persistent set.
  void keep_across_loads(GameObject& object);
  /// By name or path in the current scene, then among the persistent objects.
  GameObject* find_object(std::string_view name) const;
  /// Runs "TYPE.OPERATION" (no argument) on the first component of that type on
  /// the named object. An absent object, or one without such a component, is
  /// silent (false); an operation name the type registry does not know throws
  /// std::logic_error, so a misspelt name fails in tests.
  bool call_on_object(std::string_view object, std::string_view qualified_op);

  /// Runs one frame of `dt` seconds. While the renderer is still making the
  /// pictures of the last frame (see Renderer::present), a step only shows
  /// it once they are ready: the scene, its clock and its sounds stand still.
  void step(double dt);
  /// True while the scene is held for its pictures.
  bool held() const { return held_; }
  double time() const { return time_; }
  std::int64_t frame() const { return frame_; }
  float delta_time() const { return dt_; }
  const DrawList& draw_list() const;
  /// Rebuilds the draw list without running a frame (screenshots of frame 0).
  void redraw();

  void quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }
  /// Disables everything (each component's on_disable runs), then makes the
  /// store durable. Called once at program end; the destructor calls it too.
  void shutdown();

 private:
  void switch_scene();
  void run_fixed_steps(double dt);

  AssetPaths assets_;
  PrefStore* prefs_;
  AudioBackend* audio_;
  WallClock clock_;
  Random random_;
  Input input_;
  TypeRegistry types_;
  std::unique_ptr<EventSystem> events_;
  std::unique_ptr<SceneDrawer> drawer_;
  Renderer* renderer_ = nullptr;
  std::function<void(float)> fixed_step_;
  double fixed_accumulator_ = 0;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> scene_;
  std::string pending_scene_;
  double time_ = 0;
  std::int64_t frame_ = 0;
  float dt_ = 0;
  bool quit_requested_ = false;
  bool shut_down_ = false;
  bool held_ = false;
};

}  // namespace engine

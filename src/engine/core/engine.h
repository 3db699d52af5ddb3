#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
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
class JsonReadAhead;
class Localization;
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
  std::filesystem::path strings() const { return root / "strings"; }
};

/// Owns the running scene and the services the game's components use, and
/// runs one frame at a time:
/// clock, input, physics steps (with their touches delivered), starts,
/// updates, routines, end-of-frame removals,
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
  /// The string tables of assets/strings and the language texts are drawn in.
  Localization& localization() { return *localization_; }
  const Localization& localization() const { return *localization_; }
  /// Null when nothing is shown (headless); set by the shell, for every
  /// frame or only for those it draws. Each scene is announced once to a
  /// renderer (Renderer::prefetch); a frame held for its pictures stays held
  /// through frames without a renderer until that renderer shows it.
  void set_renderer(Renderer* renderer);
  /// The fixed step of the physics worlds, in seconds.
  static constexpr double kPhysicsStep = 0.02;

  /// Asks for `name` to be loaded at the end of this frame (the last request wins).
  void load_scene(std::string name);
  /// Builds `name` now, replacing the current scene (start-up, tests).
  void load_scene_now(const std::string& name);
  /// Makes a scene built elsewhere (tests, tools) the current one; the old
  /// one is unloaded first, as by a load.
  void replace_scene(std::unique_ptr<Scene> scene);
  /// Parses every scene and prefab file on a background thread, so a later
  /// switch only builds (the desktop game; headless runs load on demand).
  void read_scene_files_ahead();
  Scene* scene() { return scene_.get(); }
  const std::string& pending_scene() const { return pending_scene_; }
  /// Scene-independent objects that survive every load.
  Scene& persistent() { return *persistent_; }
  /// Moves a root object of the current scene into the persistent set.
  void keep_across_loads(GameObject& object);
  /// By name or path in the current scene, then among the persistent objects.
  GameObject* find_object(std::string_view name) const;
  /// Nulls whatever points into `gone` (objects and components about to be
  /// freed): the reference fields and tracked statics of both scenes and the
  /// event system's objects. Scenes call it; see Scene for the contract.
  void forget_references(const DestroyedSet& gone);
  /// `owner` now tracks the static at `address`; the other scenes let it go.
  void static_taken_over(const void* address, const Scene& owner);

  /// Runs "TYPE.OPERATION" (no argument) on the first component of that type on
  /// the named object. An absent object, or one without such a component, is
  /// silent (false); an operation the type registry does not know is an
  /// unknown name (below).
  bool call_on_object(std::string_view object, std::string_view qualified_op);

  /// What a type, operation or field name that the type registry does not
  /// know does when code names it at run time. With strict names (the default
  /// in debug builds; tests turn it on) it throws std::logic_error, so a
  /// misspelling fails at once; otherwise it is written once to stderr and
  /// the call is skipped, so a shipped game never stops over it. Scene files
  /// are always checked: an unknown name there is a load error.
  void set_strict_names(bool strict) { strict_names_ = strict; }
  bool strict_names() const { return strict_names_; }
  /// Reports an unknown name by that policy.
  void unknown_name(const std::string& message);

  /// Runs one frame of `dt` seconds. While the renderer is still making the
  /// pictures of the last frame (see Renderer::present), a step only shows
  /// it once they are ready: the scene, its clock and its sounds stand still.
  void step(double dt);
  /// True while the scene is held for its pictures.
  bool held() const { return held_; }
  /// Whether each frame ends with a fresh draw list (the default). Without a
  /// renderer nothing needs the list but the pointer's hit test, so players
  /// that only run the game (bots, long headless runs) switch this off: the
  /// list is then built only when a pointer event or draw_list() needs it,
  /// from the same state the frame would have drawn. A renderer is always fed.
  void set_draw_each_frame(bool each_frame) { draw_each_frame_ = each_frame; }
  /// The topmost object a finger at `frame_point` (frame units, centre
  /// origin, y up) would touch as the scene stands now, or null over nothing
  /// that takes the pointer.
  GameObject* object_at(Vec2 frame_point) const;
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
  /// Unloads and frees the current scene, clearing the references into it first.
  void release_scene();
  void run_fixed_steps(double dt);
  /// Rebuilds the draw list and hit targets if the last frame skipped them.
  void draw_if_stale() const;

  AssetPaths assets_;
  PrefStore* prefs_;
  AudioBackend* audio_;
  WallClock clock_;
  Random random_;
  Input input_;
  TypeRegistry types_;
  std::unique_ptr<EventSystem> events_;
  std::unique_ptr<Localization> localization_;
  std::unique_ptr<SceneDrawer> drawer_;
  std::unique_ptr<JsonReadAhead> read_ahead_;
  Renderer* renderer_ = nullptr;
  /// The renderer the current scene was announced to.
  Renderer* announced_to_ = nullptr;
  double fixed_accumulator_ = 0;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> scene_;
  std::string pending_scene_;
  double time_ = 0;
  std::int64_t frame_ = 0;
  float dt_ = 0;
  bool quit_requested_ = false;
  bool draw_each_frame_ = true;
  mutable bool draw_stale_ = false;
  bool shut_down_ = false;
  bool held_ = false;
#ifdef NDEBUG
  bool strict_names_ = false;
#else
  bool strict_names_ = true;
#endif
  std::set<std::string, std::less<>> reported_names_;
};

}  // namespace engine

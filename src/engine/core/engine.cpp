/*
 * Runs the game one frame at a time and swaps scenes between frames. step() takes time and input
 * through the event system, physics, component hooks and routines of the persistent and the
 * current scene, then draws and, last, performs a requested load. A scene is replaced in a fixed
 * order: unload it, clear references into it, free it, then install and draw the next. Drawing
 * also yields the hit targets, so a skipped draw is made up on demand. step() does nothing until a
 * first scene is set.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "engine/audio/audio_backend.h"
#include "engine/core/builtin_types.h"
#include "engine/core/json_file_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/physics/physics_world.h"
#include "engine/render/scene_drawer.h"
#include "engine/save/pref_store.h"
#include "engine/text/localization.h"
#include "engine/ui/event_system.h"

namespace engine {

namespace {
// After a long stall, catch up at most this many steps.
constexpr int kMaxFixedSteps = 8;
}  // namespace

Engine::Engine(AssetPaths assets, PrefStore& prefs, AudioBackend& audio, WallClock clock)
    : assets_(std::move(assets)),
      prefs_(&prefs),
      audio_(&audio),
      clock_(clock),
      events_(std::make_unique<EventSystem>()),
      localization_(std::make_unique<Localization>()),
      drawer_(std::make_unique<SceneDrawer>()) {
  register_builtin_types(types_);
  localization_->load_folder(assets_.strings());
  // The game's own words are English; the shell picks the player's language.
  if (!localization_->set_language("en") && !localization_->languages().empty())
    localization_->set_language(localization_->languages().front());
  persistent_ = std::make_unique<Scene>(*this, "persistent");
}

// Members still exist here, so on_disable hooks can reach the services; after an explicit
// shutdown() this does nothing.
Engine::~Engine() { shutdown(); }

void Engine::set_renderer(Renderer* renderer) {
  renderer_ = renderer;
  // A shell may hand the renderer over only for the frames it draws: the
  // scene is announced once, and a hold lasts until that renderer shows it.
  if (!renderer_ || renderer_ == announced_to_) return;
  held_ = false;
  announced_to_ = renderer_;
  if (scene_) renderer_->prefetch(drawer_->everything(*scene_));
}

void Engine::read_scene_files_ahead() {
  std::vector<std::filesystem::path> files;
  for (const auto& folder : {assets_.scenes(), assets_.prefabs()}) {
    // With an error code, a folder that cannot be opened yields no entries instead of throwing.
    std::error_code ec;
    std::vector<std::filesystem::path> in_folder;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
      if (entry.path().extension() == ".json") in_folder.push_back(entry.path());
    }
    // Directory order is unspecified; sorting gives a repeatable order within each folder, with
    // scenes ahead of prefabs.
    std::sort(in_folder.begin(), in_folder.end());
    files.insert(files.end(), in_folder.begin(), in_folder.end());
  }
  read_ahead_ = std::make_unique<JsonReadAhead>(std::move(files));
}

void Engine::load_scene(std::string name) { pending_scene_ = std::move(name); }

void Engine::load_scene_now(const std::string& name) {
  pending_scene_ = name;
  switch_scene();
}

void Engine::switch_scene() {
  const std::string name = std::exchange(pending_scene_, {});
  events_->reset();
  // The old scene goes before the new file is built, so scene_ is null during the load, and stays
  // null if the load throws.
  release_scene();
  replace_scene(load_scene_file(*this, name));
}

void Engine::replace_scene(std::unique_ptr<Scene> scene) {
  events_->reset();
  // Does nothing after switch_scene(), which has already released the old scene; a scene passed in
  // by another caller needs it.
  release_scene();
  scene_ = std::move(scene);
  redraw();
  held_ = false;
  announced_to_ = renderer_;
  if (renderer_) renderer_->prefetch(drawer_->everything(*scene_));
}

void Engine::release_scene() {
  if (!scene_) return;
  // Unloading comes first, so its hooks run while the objects still exist. The old scene then
  // lives on in a local until references to it are cleared, and with scene_ already empty only the
  // persistent scene and the event system are visited.
  scene_->unload();
  const DestroyedSet gone = scene_->everything();
  std::unique_ptr<Scene> old = std::move(scene_);
  forget_references(gone);
  old.reset();
}

void Engine::static_taken_over(const void* address, const Scene& owner) {
  for (Scene* s : {persistent_.get(), scene_.get()}) {
    if (s && s != &owner) s->drop_static(address);
  }
}

void Engine::forget_references(const DestroyedSet& gone) {
  for (Scene* s : {persistent_.get(), scene_.get()}) {
    if (s) s->forget_references(gone);
  }
  events_->forget(gone);
}

void Engine::keep_across_loads(GameObject& object) {
  if (&object.scene() == persistent_.get()) return;
  persistent_->adopt_from(object.scene(), object);
}

bool Engine::call_on_object(std::string_view object, std::string_view qualified_op) {
  const TypeInfo* type = nullptr;
  const OpInfo* op = types_.find_op(qualified_op, &type);
  if (!op || op->arg_kind != OpArg::Kind::none) {
    unknown_name("no operation '" + std::string(qualified_op) + "' without an argument");
    return false;
  }
  GameObject* o = find_object(object);
  if (!o) return false;
  for (const auto& c : o->components()) {
    if (type->is_instance(*c)) {
      op->call(*c, {});
      return true;
    }
  }
  return false;
}

void Engine::unknown_name(const std::string& message) {
  if (strict_names_) throw std::logic_error(message);
  // insert() reports true only for a message not seen before, so a name misused in each frame
  // prints once.
  if (reported_names_.insert(message).second) std::fprintf(stderr, "thirty-tides: %s\n", message.c_str());
}

GameObject* Engine::find_object(std::string_view name) const {
  if (scene_) {
    if (auto* o = scene_->find(name)) return o;
  }
  return persistent_->find(name);
}

void Engine::run_fixed_steps(double dt) {
  // Physics runs at its own fixed rate whatever the frame time; a varying
  // frame time never reaches the world.
  fixed_accumulator_ += dt;
  int steps = 0;
  // The tolerance keeps rounding from delaying a step when the sum lands just under 0.02. A frame
  // of 0.05 s runs two steps and carries 0.01 s over; the next such frame then runs three.
  while (fixed_accumulator_ + 1e-9 >= kPhysicsStep && steps < kMaxFixedSteps) {
    for (Scene* s : {persistent_.get(), scene_.get()}) {
      if (s->has_physics()) s->physics().step(static_cast<float>(kPhysicsStep));
    }
    fixed_accumulator_ -= kPhysicsStep;
    ++steps;
  }
  // The backlog is dropped at the limit: a 1 s stall runs eight steps, 0.16 s, and the other 0.84
  // s never reaches physics.
  if (steps == kMaxFixedSteps) fixed_accumulator_ = 0;
}

void Engine::step(double dt) {
  if (!scene_) return;
  if (held_) {
    // The last frame's pictures are still being made; the scene waits with
    // its clock stopped, so it misses nothing while the old picture shows.
    // A frame without the renderer (a catch-up) waits too.
    if (renderer_) {
      draw_if_stale();
      held_ = !renderer_->present(drawer_->list());
    }
    // A requested scene load waits as well, since it is handled at the end of a full frame.
    return;
  }
  time_ += dt;
  ++frame_;
  dt_ = static_cast<float>(dt);
  clock_.advance(dt);
  audio_->update(dt);
  for (Scene* s : {persistent_.get(), scene_.get()}) s->routines().set_clock(time_, frame_);
  input_.begin_frame();
  // The pointer and the back key are judged against what is on screen.
  if (!input_.pointer_events().empty() || input_.key_released(Key::escape)) draw_if_stale();
  events_->process(input_, drawer_->hit_targets());
  run_fixed_steps(dt);
  for (Scene* s : {persistent_.get(), scene_.get()}) s->run_starts();
  for (Scene* s : {persistent_.get(), scene_.get()}) s->run_updates(dt_);
  for (Scene* s : {persistent_.get(), scene_.get()}) s->run_routines(time_, frame_);
  for (Scene* s : {persistent_.get(), scene_.get()}) s->flush_destroyed();
  if (draw_each_frame_ || renderer_) {
    redraw();
  } else {
    draw_stale_ = true;
  }
  if (renderer_) held_ = !renderer_->present(drawer_->list());
  // Last, because the loops above hold raw scene pointers, and a hook may ask for a load while its
  // own scene is running.
  if (!pending_scene_.empty()) switch_scene();
}

const DrawList& Engine::draw_list() const {
  draw_if_stale();
  return drawer_->list();
}

void Engine::redraw() {
  drawer_->draw(scene_.get(), persistent_.get());
  draw_stale_ = false;
}

void Engine::draw_if_stale() const {
  if (!draw_stale_) return;
  drawer_->draw(scene_.get(), persistent_.get());
  draw_stale_ = false;
}

GameObject* Engine::object_at(Vec2 frame_point) const {
  draw_if_stale();
  return EventSystem::pick(drawer_->hit_targets(), frame_point);
}

void Engine::shutdown() {
  if (shut_down_) return;
  shut_down_ = true;
  read_ahead_.reset();
  if (scene_) scene_->unload();
  persistent_->unload();
  // Flushed after both unloads, so preferences set by on_disable hooks are stored too.
  prefs_->flush();
  prefs_->wait_until_written();
}

}  // namespace engine

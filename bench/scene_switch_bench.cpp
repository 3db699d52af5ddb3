// What a scene switch and a frame with a panel open cost the main thread, on
// the real scenes: the scene built from its file and its first frame drawn in
// software at 1280x720 (every picture already made, as on a later visit).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/clip_library.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/render/sprite_catalog.h"
#include "engine/save/pref_store.h"
#include "engine/sdl/sdl_renderer.h"
#include "game/register_types.h"
#include "scene_files.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

/// The game on the real scene files, drawn offscreen.
struct Game {
  engine::PrefStore store;
  engine::ClipLibrary clips{std::string(TIDES_ASSET_DIR) + "/sounds"};
  engine::NullAudioBackend audio{clips};
  engine::SpriteCatalog catalog{std::string(TIDES_ASSET_DIR) + "/sprites"};
  std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::offscreen(catalog);
  engine::Engine engine{engine::AssetPaths{TIDES_ASSET_DIR}, store, audio, engine::WallClock::fixed(0)};

  Game() {
    game::register_types(engine.types());
    engine.set_renderer(renderer.get());
  }
};

/// From the farm to `scene` and back, each switch one frame that builds the
/// new scene and one that draws it.
void BM_SwitchFromFarm(benchmark::State& state, const std::string& scene) {
  Game g;
  g.engine.load_scene_now("farm");
  for (const std::string& s : {scene, std::string("farm")}) {  // every picture made once, outside the timing
    g.engine.load_scene(s);
    g.engine.step(kFrame);
    g.engine.step(kFrame);
  }
  for (auto _ : state) {
    g.engine.load_scene(scene);
    g.engine.step(kFrame);
    g.engine.step(kFrame);
    state.PauseTiming();
    g.engine.load_scene("farm");
    g.engine.step(kFrame);
    g.engine.step(kFrame);
    state.ResumeTiming();
  }
}

/// A steady frame of `scene` (loaded as the farm loads it, then left to settle
/// for 10 s of game time), drawn.
void BM_SteadyFrame(benchmark::State& state, const std::string& scene) {
  Game g;
  g.engine.load_scene_now(scene);
  for (int i = 0; i < 600; ++i) g.engine.step(kFrame);
  for (auto _ : state) g.engine.step(kFrame);
}

/// A switch and a steady frame for every scene in assets/scenes, so a scene
/// added later is measured without a line here.
const bool kScenesRegistered = [] {
  for (const std::string& scene : scene_files()) {
    if (scene != "farm") {
      benchmark::RegisterBenchmark(("BM_SwitchFromFarm/" + scene).c_str(), BM_SwitchFromFarm, scene)
          ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark(("BM_SteadyFrame/" + scene).c_str(), BM_SteadyFrame, scene)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

/// Building the farm alone, without drawing: the part of a switch no worker can take.
void BM_BuildFarm(benchmark::State& state) {
  Game g;
  g.engine.set_renderer(nullptr);
  for (auto _ : state) {
    g.engine.load_scene_now("farm");
    benchmark::DoNotOptimize(g.engine.scene());
  }
}
BENCHMARK(BM_BuildFarm)->Unit(benchmark::kMillisecond);

/// One farm frame drawn with a panel open (and, for comparison, none).
void BM_FarmFrame(benchmark::State& state) {
  Game g;
  g.engine.load_scene_now("farm");
  g.engine.step(kFrame);
  const int panel = static_cast<int>(state.range(0));
  if (panel > 0) {
    const engine::TypeInfo* type = nullptr;
    const engine::OpInfo* open = g.engine.types().find_op("UI_manager.UI_On", &type);
    engine::GameObject* manager = g.engine.find_object("UI_manager");
    for (const auto& c : manager->components()) {
      if (type->is_instance(*c)) open->call(*c, engine::OpArg{engine::OpArg::Kind::integer, panel, {}});
    }
    for (int i = 0; i < 30; ++i) g.engine.step(kFrame);
  }
  for (auto _ : state) g.engine.step(kFrame);
}
// 0: no panel; 5: the remittance keypad; 10: the settings.
BENCHMARK(BM_FarmFrame)->Arg(0)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

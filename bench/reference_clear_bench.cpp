// What clearing references costs on the real farm scene (the busiest one):
// a plain frame, a frame in which one small object is destroyed, and the
// clearing pass alone (every reference field of every component checked).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/audio/clip_library.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/destroyed_set.h"
#include "engine/core/engine.h"
#include "engine/save/pref_store.h"
#include "engine/ui/image.h"
#include "game/register_types.h"

namespace {

constexpr double kFrame = 1.0 / 60;

/// The farm scene loaded headless and run for a second.
struct Farm {
  engine::PrefStore store;
  engine::ClipLibrary clips{std::filesystem::path(TIDES_ASSET_DIR) / "sounds"};
  engine::NullAudioBackend audio{clips};
  engine::Engine engine{engine::AssetPaths{TIDES_ASSET_DIR}, store, audio, engine::WallClock::fixed(0)};
  Farm() {
    game::register_types(engine.types());
    engine.load_scene_now("farm");
    for (int i = 0; i < 60; ++i) engine.step(kFrame);
  }
  /// A small creature-like object: a picture with a child label.
  engine::GameObject* spawn() {
    engine::GameObject* o = engine.scene()->create_object("spawned");
    o->add_component<engine::Image>();
    engine.scene()->create_object("label", o)->add_component<engine::Image>();
    return o;
  }
};

void BM_FarmFrame(benchmark::State& state) {
  Farm farm;
  for (auto _ : state) farm.engine.step(kFrame);
}
BENCHMARK(BM_FarmFrame)->Unit(benchmark::kMicrosecond);

void BM_FarmFrameDestroyingOneObject(benchmark::State& state) {
  Farm farm;
  for (auto _ : state) {
    farm.engine.scene()->destroy(farm.spawn());
    farm.engine.step(kFrame);
  }
}
BENCHMARK(BM_FarmFrameDestroyingOneObject)->Unit(benchmark::kMicrosecond);

void BM_FarmClearingPassAlone(benchmark::State& state) {
  Farm farm;
  engine::GameObject* gone = farm.spawn();
  engine::DestroyedSet set;
  set.add_subtree(*gone);
  set.seal();
  std::size_t components = 0;
  for (const auto& r : farm.engine.scene()->roots()) {
    std::vector<engine::Component*> all;
    r->get_components_in_children(all);
    components += all.size();
  }
  for (auto _ : state) farm.engine.forget_references(set);
  state.counters["components"] = static_cast<double>(components);
}
BENCHMARK(BM_FarmClearingPassAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

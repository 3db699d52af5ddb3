// Headless play, a frame at a time, as the headless shell and the speed probe
// run it (no renderer, no draw list but on demand): every scene as it starts
// (the dive waiting in its tutorial), and the dive being played at the first
// suit level, the diver swimming back and forth.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/clip_library.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/save/pref_store.h"
#include "game/register_types.h"
#include "game/sea/sea.h"
#include "game/state/Zuraviz.h"
#include "scene_files.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kTurnEvery = 150;

struct Headless {
  engine::PrefStore store;
  engine::ClipLibrary clips{std::string(TIDES_ASSET_DIR) + "/sounds"};
  engine::NullAudioBackend audio{clips};
  engine::Engine engine{engine::AssetPaths{TIDES_ASSET_DIR}, store, audio,
                        engine::WallClock::fixed(*engine::WallClock::parse("2026-01-05 09:00:00"))};

  Headless() {
    game::Zuraviz::reset_statics();
    engine.random().seed(7);
    engine.set_draw_each_frame(false);
    game::register_types(engine.types());
  }
};

/// A frame of `scene` left to itself after a second of game time, as the
/// speed probe plays it.
void BM_HeadlessScene(benchmark::State& state, const std::string& scene) {
  Headless h;
  h.engine.load_scene_now(scene);
  for (int i = 0; i < 60; ++i) h.engine.step(kFrame);
  for (auto _ : state) h.engine.step(kFrame);
}

/// A frame of a first-level dive in play: started, the diver turning every
/// two and a half seconds and going down half the time.
void BM_HeadlessDive(benchmark::State& state) {
  Headless h;
  h.store.set_int("IsSeaNew", 0);
  h.engine.load_scene_now("sea");
  h.engine.step(kFrame);
  engine::GameObject* controller = h.engine.find_object("sea");
  auto* sea = controller ? controller->get_component<game::sea>() : nullptr;
  if (!sea) throw std::runtime_error("the dive has no controller");
  sea->sea_start();
  long frame = 0;
  bool going_right = false;
  auto play = [&] {
    if (frame % kTurnEvery == 0) {
      h.engine.input().push_key(going_right ? engine::Key::d : engine::Key::a, false);
      going_right = !going_right;
      h.engine.input().push_key(going_right ? engine::Key::d : engine::Key::a, true);
      h.engine.input().push_key(engine::Key::s, (frame / kTurnEvery) % 4 < 2);
    }
    game::Zuraviz::hp = std::max(game::Zuraviz::hp, 100.0f);  // never the time-over
    h.engine.step(kFrame);
    ++frame;
  };
  for (int i = 0; i < 600; ++i) play();
  for (auto _ : state) play();
  if (h.engine.scene()->name() != "sea") state.SkipWithError("the dive ended");
}
BENCHMARK(BM_HeadlessDive)->Unit(benchmark::kMicrosecond);

const bool kScenesRegistered = [] {
  for (const std::string& scene : scene_files()) {
    benchmark::RegisterBenchmark(("BM_HeadlessScene/" + scene).c_str(), BM_HeadlessScene, scene)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace

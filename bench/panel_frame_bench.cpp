// The farm's panels drawn in software at 1280x720, each by name: a steady
// frame with the panel open, and the worst frame of its opening (the pop-in
// through the panel switcher, as the game opens it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "engine/audio/clip_library.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_catalog.h"
#include "engine/save/pref_store.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/ui/image.h"
#include "game/farm/UI_manager.h"
#include "game/register_types.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
// The open delay and the pop-in with a frame to spare.
constexpr int kOpeningFrames = 14;
constexpr int kSettleFrames = 60;

struct Farm {
  engine::PrefStore store;
  engine::ClipLibrary clips{std::string(TIDES_ASSET_DIR) + "/sounds"};
  engine::NullAudioBackend audio{clips};
  engine::SpriteCatalog catalog{std::string(TIDES_ASSET_DIR) + "/sprites"};
  std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::offscreen(catalog);
  engine::Engine engine{engine::AssetPaths{TIDES_ASSET_DIR}, store, audio, engine::WallClock::fixed(0)};
  game::UI_manager* ui = nullptr;

  Farm() {
    game::register_types(engine.types());
    engine.set_renderer(renderer.get());
    engine.load_scene_now("farm");
    engine.step(kFrame);
    engine::GameObject* manager = engine.find_object("UI_manager");
    ui = manager ? manager->get_component<game::UI_manager>() : nullptr;
  }
  void open(int panel) { ui->open(static_cast<game::UI_manager::UIstate>(panel)); }
  void close() {
    ui->AllUIoff();
    engine.step(kFrame);
  }
};

void BM_FarmPanel(benchmark::State& state, int panel) {
  Farm f;
  f.open(panel);
  for (int i = 0; i < kSettleFrames; ++i) f.engine.step(kFrame);
  const engine::SdlRenderer::Stats before = f.renderer->stats();
  for (auto _ : state) f.engine.step(kFrame);
  // Work a steady frame should not repeat: pictures and texts made again.
  const engine::SdlRenderer::Stats after = f.renderer->stats();
  const auto per_frame = [&](std::size_t a, std::size_t b) {
    return static_cast<double>(a - b) / static_cast<double>(state.iterations());
  };
  state.counters["sprite_loads"] = per_frame(after.sprite_loads, before.sprite_loads);
  state.counters["text_renders"] = per_frame(after.text_renders, before.text_renders);
}

/// Each iteration one opening; its time is the opening's slowest frame.
void BM_FarmPanelOpening(benchmark::State& state, int panel) {
  Farm f;
  double sum_ms = 0;
  for (auto _ : state) {
    f.close();
    f.open(panel);
    double worst = 0;
    for (int i = 0; i < kOpeningFrames; ++i) {
      const auto start = std::chrono::steady_clock::now();
      f.engine.step(kFrame);
      worst = std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetIterationTime(worst);
    sum_ms += worst * 1000;
  }
  state.counters["mean_worst_ms"] = sum_ms / static_cast<double>(state.iterations());
}

const bool kPanelsRegistered = [] {
  Farm f;
  if (!f.ui) return false;
  for (int i = 1; i < static_cast<int>(f.ui->UIs.size()); ++i) {
    if (!f.ui->UIs[static_cast<std::size_t>(i)]) continue;
    const std::string name = f.ui->UIs[static_cast<std::size_t>(i)]->game_object().name();
    benchmark::RegisterBenchmark(("BM_FarmPanel/" + name).c_str(), BM_FarmPanel, i)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_FarmPanelOpening/" + name).c_str(), BM_FarmPanelOpening, i)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace

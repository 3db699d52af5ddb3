// One headless frame of a busy scene: about 300 objects (pictures, texts,
// buttons in nested panels) and 50 running routines, without a renderer.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/audio/clip_library.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/scene_loader.h"
#include "engine/save/pref_store.h"

namespace {

using nlohmann::json;

// Rotates its object from an endless routine begun in start(). After each one-degree turn the
// routine suspends twice, first on a timed wait and then on a frame wait, so the benchmark
// exercises both kinds. At 60 steps a second 0.05 s is about three frames, so on many frames a
// routine is only waiting.
class Spinner : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<Spinner>&) {}
  void start() override { start_routine(spin()); }

 private:
  engine::Routine spin() {
    for (;;) {
      game_object().transform().rotation += 1;
      co_await engine::wait_seconds(0.05);
      co_await engine::next_frame();
    }
  }
};

// Builds the scene as JSON: a camera, a canvas, 20 panels and 14 items in each, 302 objects in
// all.
json busy_scene() {
  json canvas_children = json::array();
  int spinners = 0;
  for (int panel = 0; panel < 20; ++panel) {
    json items = json::array();
    for (int i = 0; i < 14; ++i) {
      json comps = json::array({{{"type", "Image"}, {"sprite", "slot"}}});
      if (i % 3 == 0) comps.push_back({{"type", "Text"}, {"text", "12,345"}});
      if (i % 4 == 0) comps.push_back({{"type", "Button"}});
      // Even items qualify, seven to a panel, so the cap of 50 is reached at the first item of the
      // eighth panel and later panels have no routines.
      if (spinners < 50 && i % 2 == 0) {
        comps.push_back({{"type", "Spinner"}});
        ++spinners;
      }
      items.push_back({{"name", "item" + std::to_string(i)}, {"pos", {i * 40 - 280, 0}}, {"size", {36, 36}}, {"components", comps}});
    }
    canvas_children.push_back({{"name", "panel" + std::to_string(panel)},
                               {"pos", {0, panel * 30 - 300}},
                               {"size", {600, 40}},
                               {"components", json::array({{{"type", "Image"}, {"sprite", "panel"}}})},
                               {"children", items}});
  }
  return {{"objects", json::array({{{"name", "Main Camera"}, {"components", json::array({{{"type", "Camera"}, {"size", 360}}})}},
                                   {{"name", "Canvas"}, {"components", json::array({{{"type", "Canvas"}}})}, {"children", canvas_children}}})}};
}

void BM_HeadlessFrame(benchmark::State& state) {
  engine::PrefStore store;
  engine::ClipLibrary clips;
  engine::NullAudioBackend audio(clips);
  engine::Engine engine(engine::AssetPaths{"."}, store, audio, engine::WallClock::fixed(0));
  // Registered before the scene is built, because the JSON refers to this component by the string
  // "Spinner".
  engine.types().add<Spinner>("Spinner");
  engine.replace_scene(engine::build_scene(engine, "busy", busy_scene()));
  // One step outside the timed loop keeps first-frame work out of the measurement.
  engine.step(1.0 / 60);
  for (auto _ : state) engine.step(1.0 / 60);
  state.counters["routines"] = static_cast<double>(engine.scene()->routines().running_count());
  state.counters["draw_commands"] = static_cast<double>(engine.draw_list().commands.size());
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

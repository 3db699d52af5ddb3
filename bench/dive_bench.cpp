// The busiest dive: suit level 3 with all three zones full and still spawning,
// coins falling, the net thrown again and again and the diver swimming back
// and forth through the creatures. One frame of game logic (physics steps,
// updates, routines; the draw list is built too) and one frame drawn at
// 1280x720 by the SDL renderer the screenshots use.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/audio/clip_library.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite_catalog.h"
#include "engine/save/pref_store.h"
#include "engine/sdl/sdl_renderer.h"
#include "game/register_types.h"
#include "game/sea/sea.h"
#include "game/sea/sea_catch.h"
#include "game/sea/sea_item_manager.h"
#include "game/state/Zuraviz.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kNetEvery = 120;
constexpr int kTurnEvery = 150;

/// The dive running headless, filled up by a minute of play.
class BusyDive {
 public:
  BusyDive()
      : clips_(std::string(TIDES_ASSET_DIR) + "/sounds"),
        audio_(clips_),
        engine_(engine::AssetPaths{TIDES_ASSET_DIR}, store_, audio_, engine::WallClock::fixed(0)) {
    game::register_types(engine_.types());
    store_.set_int("IsSeaNew", 0);
    game::Zuraviz::level = 3;
    game::Zuraviz::hp = 1e6f;
    game::Zuraviz::moving_speed = 7;
    game::Zuraviz::coin_time = 2;
    game::Zuraviz::item_inven = {1000000, 0, 0, 0};
    engine_.load_scene_now("sea");
    engine_.step(kFrame);
    component<game::sea>("sea").sea_start();
    for (int i = 0; i < 60 * 60; ++i) frame();
  }

  /// One frame of play.
  void frame() {
    if (frame_ % kTurnEvery == 0) {
      engine_.input().push_key(going_right_ ? engine::Key::a : engine::Key::d, false);
      going_right_ = !going_right_;
      engine_.input().push_key(going_right_ ? engine::Key::d : engine::Key::a, true);
      engine_.input().push_key(engine::Key::s, (frame_ / kTurnEvery) % 4 < 2);
    }
    if (frame_ % kNetEvery == 0) component<game::sea_catch>("catch_button").item_net();
    auto& spawner = component<game::sea_item_manager>("sea_item_manager");
    // Coins keep coming: a used slot of the capacity is given a new coin.
    for (std::size_t k = 0; k < spawner.coin_clone.size(); ++k) {
      if (!spawner.coin_clone[k] && frame_ % 40 == static_cast<long>(k)) spawner.creat_coin(static_cast<int>(k));
    }
    engine_.step(kFrame);
    ++frame_;
  }

  engine::Engine& engine() { return engine_; }
  int shown_creatures() {
    int n = 0;
    auto& s = component<game::sea_item_manager>("sea_item_manager");
    for (auto* zone : {&s.sea1_spot, &s.sea2_spot, &s.sea3_spot}) {
      for (auto& g : *zone) {
        for (auto* spot : g.spot) n += spot->active_self();
      }
    }
    return n;
  }
  int coins() {
    int n = 0;
    for (auto* c : component<game::sea_item_manager>("sea_item_manager").coin_clone) n += c != nullptr;
    return n;
  }

 private:
  template <class T>
  T& component(const char* object) {
    engine::GameObject* o = engine_.find_object(object);
    T* c = o ? o->get_component<T>() : nullptr;
    if (!c) throw std::runtime_error(std::string("the dive has no ") + object);
    return *c;
  }

  engine::PrefStore store_;
  engine::ClipLibrary clips_;
  engine::NullAudioBackend audio_;
  engine::Engine engine_;
  long frame_ = 0;
  bool going_right_ = false;
};

void BM_BusyDiveFrame(benchmark::State& state) {
  BusyDive dive;
  for (auto _ : state) dive.frame();
  state.counters["creatures"] = dive.shown_creatures();
  state.counters["coins"] = dive.coins();
  state.counters["bodies"] = static_cast<double>(dive.engine().scene()->physics().body_count());
  state.counters["draw_commands"] = static_cast<double>(dive.engine().draw_list().commands.size());
}
BENCHMARK(BM_BusyDiveFrame)->Unit(benchmark::kMicrosecond);

// The draw list alone, to take from the frame above: what is left is logic.
void BM_BusyDiveDrawList(benchmark::State& state) {
  BusyDive dive;
  for (auto _ : state) dive.engine().redraw();
}
BENCHMARK(BM_BusyDiveDrawList)->Unit(benchmark::kMicrosecond);

void BM_BusyDiveRendered(benchmark::State& state) {
  BusyDive dive;
  engine::SpriteCatalog catalog(std::string(TIDES_ASSET_DIR) + "/sprites");
  auto renderer = engine::SdlRenderer::offscreen(catalog);
  renderer->present(dive.engine().draw_list());  // pictures rasterised once, as the game does
  for (auto _ : state) {
    dive.frame();
    renderer->present(dive.engine().draw_list());
  }
}
BENCHMARK(BM_BusyDiveRendered)->Unit(benchmark::kMicrosecond);

}  // namespace

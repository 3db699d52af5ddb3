// The village buttons of the farm controller: the sea, ATM and store buttons
// shrink while pressed and grow back on release, then change scene or open the
// keypad.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/farm/farm_manager.h"

namespace game {

namespace {
constexpr float kPressedScale = 0.8f;
// A press or release animation takes about a fifth of a second.
constexpr float kScaleSpeed = 5;
constexpr engine::Vec3 kPressed{kPressedScale, kPressedScale, kPressedScale};
constexpr engine::Vec3 kRest{1, 1, 1};

engine::Vec3 scale_of(const engine::Image* img) {
  return img ? img->game_object().transform().local_scale : engine::Vec3{1, 1, 1};
}
}  // namespace

void farm_manager::OnSeaPointerDown() {
  sea_scaling = start_routine(ChangeScale(sea_active, scale_of(sea_active), kPressed, nullptr));
}

void farm_manager::OnSeaPointerUp() {
  if (!sea_scaling) return;
  sea_scaling.stop();
  sea_scaling = start_routine(ChangeScale(sea_active, scale_of(sea_active), kRest, [this] { go_sea(); }));
}

void farm_manager::OnRepayPointerDown() {
  repay_scaling = start_routine(ChangeScale(repay_active, scale_of(repay_active), kPressed, nullptr));
}

void farm_manager::OnRepayPointerUp() {
  if (repay_scaling) {
    repay_scaling.stop();
    repay_scaling = start_routine(ChangeScale(repay_active, scale_of(repay_active), kRest, nullptr));
  }
  // The keypad opens at once; the ATM does not wait for its button.
  repay();
}

void farm_manager::OnMarketPointerDown() {
  market_scaling = start_routine(ChangeScale(market, scale_of(market), kPressed, nullptr));
}

void farm_manager::OnMarketPointerUp() {
  if (!market_scaling) return;
  market_scaling.stop();
  market_scaling = start_routine(ChangeScale(market, scale_of(market), kRest, [this] { go_market(); }));
}

engine::Routine farm_manager::ChangeScale(engine::Image* img, engine::Vec3 startScale, engine::Vec3 endScale,
                                          SceneChange changeScene) {
  float t = 0;
  while (true) {
    if (t > 1) {
      if (img) img->game_object().transform().local_scale = endScale;
      if (changeScene) changeScene();
      co_return;
    }
    const float k = std::clamp(t, 0.0f, 1.0f);
    if (img) {
      img->game_object().transform().local_scale = engine::lerp(startScale, endScale, k);
    }
    t += engine().delta_time() * kScaleSpeed;
    co_await engine::next_frame();
  }
}

}  // namespace game

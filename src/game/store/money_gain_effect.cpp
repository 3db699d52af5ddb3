/*
 * Plays the rise and the fade as two chained routines: money_gain_effect shows the picture again,
 * since the last fade left it hidden and nearly transparent, and awaits fade_out_image, so it
 * finishes only after the picture is hidden.
 */
#include "game/store/money_gain_effect.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace game {

namespace {
constexpr engine::Vec3 kRiseStart{426, 312, 0};
constexpr int kRiseSteps = 10;
constexpr double kRiseStepSeconds = 0.0001;
constexpr double kSettleSeconds = 0.001;
constexpr float kFadeStep = 0.1f;
constexpr engine::Color kOpaqueWhite{1, 1, 1, 1};
}  // namespace

engine::Routine money_gain_effect(engine::Image* picture) {
  if (!picture) co_return;
  picture->game_object().set_active(true);
  picture->color = kOpaqueWhite;
  for (int i = 0; i < kRiseSteps; ++i) {
    picture->game_object().transform().local_position = {kRiseStart.x, kRiseStart.y + static_cast<float>(i), 0};
    co_await engine::wait_seconds(kRiseStepSeconds);
  }
  co_await engine::wait_seconds(kSettleSeconds);
  co_await fade_out_image(picture, 0);
}

engine::Routine fade_out_image(engine::Image* image, float sec) {
  if (!image) co_return;
  float alpha = 1;
  image->color = kOpaqueWhite;
  co_await engine::wait_seconds(sec);
  // The test comes before the write, so a negative alpha never reaches the colour.
  while (true) {
    alpha -= kFadeStep;
    if (alpha < 0) break;
    image->color.a = alpha;
    co_await engine::wait_seconds(sec);
  }
  // Hiding the object is what ends the display, as the last alpha written may still be above zero.
  image->game_object().set_active(false);
  co_await engine::wait_seconds(kSettleSeconds);
}

}  // namespace game

#pragma once

#include "engine/core/type_registry.h"
#include "engine/physics/trigger_handler.h"
#include "engine/ui/image.h"

namespace game {

/// A decorative fish: swims from side to side at its own speed and turns at
/// the "turn_fish" markers. It keeps swimming while the dive is paused.
class sea_fish : public engine::Component, public engine::TriggerHandler {
 public:
  bool move_right = false;
  float scale = 1;
  /// Distance per frame.
  float speed = 0;
  /// Kept for the scene's wiring; a fish never pauses.
  engine::Image* block_touch = nullptr;

  static void describe(engine::TypeBuilder<sea_fish>& t) {
    t.field("move_right", &sea_fish::move_right)
        .field("scale", &sea_fish::scale)
        .field("speed", &sea_fish::speed)
        .field("block_touch", &sea_fish::block_touch);
  }
  void update(float dt) override;
  void on_trigger_begin(const engine::TriggerContact& c) override;
};

}  // namespace game

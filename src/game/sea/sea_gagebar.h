#pragma once

#include "engine/core/type_registry.h"
#include "engine/physics/trigger_handler.h"

namespace game {

/// The catch gauge's ball: runs from side to side while the gauge is shown,
/// turning at the "turn_ball" markers at the gauge's ends. The catch reads
/// its local x when the button is released.
class sea_gagebar : public engine::Component, public engine::TriggerHandler {
 public:
  engine::GameObject* gagebar = nullptr;
  /// World units per frame.
  float ball_speed = 0;
  bool move_right = false;

  static void describe(engine::TypeBuilder<sea_gagebar>& t) {
    t.field("gagebar", &sea_gagebar::gagebar).field("move_right", &sea_gagebar::move_right);
  }
  void start() override;
  void update(float dt) override;
  void on_trigger_begin(const engine::TriggerContact& c) override;
};

}  // namespace game

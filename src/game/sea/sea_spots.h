#pragma once

#include <vector>

#include "engine/core/type_registry.h"
#include "engine/physics/trigger_handler.h"
#include "engine/ui/image.h"
#include "game/sea/creature_templates.h"
#include "game/state/sea_item.h"

namespace game {

/// A spawn spot: shown, it is a creature carrying the values of its own
/// resource record; hidden, it is free. Moving kinds swim from side to side
/// and turn at the "turn" markers; the diver's and the net's touches mark
/// the creature "collided" and make it the catch target (see sea_catch).
class sea_spots : public engine::Component, public engine::TriggerHandler, public creature_templates {
 public:
  /// Local scale of a creature facing left (x mirrored when it faces right).
  static constexpr float kScale = 100;

  float item_speed = 0;
  bool move_right = false;
  /// Set while the creature is being caught: it stops.
  bool targeted = false;
  engine::Image* block_touch = nullptr;

  static void describe(engine::TypeBuilder<sea_spots>& t);
  void start() override;
  void update(float dt) override;
  void on_trigger_begin(const engine::TriggerContact& c) override;
  void on_trigger_stay(const engine::TriggerContact& c) override;
  void on_trigger_end(const engine::TriggerContact& c) override;

 private:
  void set_collided(bool on);
};

}  // namespace game

#pragma once

#include "engine/audio/sound_source.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/physics/trigger_handler.h"

namespace game {

/// A falling coin: the diver's touch pays 10,000 (gold), 5,000 (silver) or
/// 3,000 (bronze) won, a gold coin also counts for the two gold-coin daily
/// quests, and a label rises before the coin goes. The kind is the part
/// "coin_gold", "coin_silver" or "coin_bronze" of the object's name.
class sea_coin : public engine::Component, public engine::TriggerHandler {
 public:
  static constexpr int kGold = 10000;
  static constexpr int kSilver = 5000;
  static constexpr int kBronze = 3000;

  engine::GameObject* gold_string = nullptr;
  engine::GameObject* silver_string = nullptr;
  engine::GameObject* bronze_string = nullptr;
  engine::SoundSource* coin = nullptr;
  /// A coin sinks out of sight between these world heights before the
  /// spawner removes it; equal heights: no fade.
  float fade_top = 0;
  float fade_bottom = 0;

  static void describe(engine::TypeBuilder<sea_coin>& t);
  /// Set up when the coin comes to life, so a touch in its first step finds it ready.
  void awake() override;
  void update(float dt) override;
  void on_trigger_begin(const engine::TriggerContact& c) override;

 private:
  engine::Routine gold_effect() { return effect(gold_string); }
  engine::Routine silver_effect() { return effect(silver_string); }
  engine::Routine bronze_effect() { return effect(bronze_string); }
  engine::Routine effect(engine::GameObject* label);
  void set_alpha(float alpha);
  bool collected_ = false;
};

}  // namespace game

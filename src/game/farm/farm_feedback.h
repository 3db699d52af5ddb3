#pragma once

#include "engine/audio/sound_source.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"

namespace engine {
class GameObject;
}

namespace game {

/// What the farm shows when money moves and days turn: a harvest's money
/// rises from its plot and its coins fly to the purse with a clink, a planting
/// splashes, and a remittance shows what was sent and the new day. Everything
/// runs beside the game's own timings on pictures that never catch a tap.
/// The farm controller calls it after it has changed the state.
class farm_feedback : public engine::Component {
 public:
  engine::GameObject* harvest_label = nullptr;  ///< hidden template: a coin and a Text for "+3,000"
  engine::GameObject* flying_coin = nullptr;    ///< hidden template: one coin
  engine::GameObject* splash = nullptr;         ///< hidden template: the splash
  engine::GameObject* purse = nullptr;          ///< where the coins land; pulses as they do
  engine::GameObject* day_counter = nullptr;    ///< pulses when a day turns
  engine::GameObject* remittance = nullptr;     ///< the banner of a remittance, hidden
  engine::Text* sent_text = nullptr;
  engine::Text* day_text = nullptr;
  engine::Text* interest_text = nullptr;
  engine::SoundSource* coin = nullptr;  ///< a clink as each coin lands

  static void describe(engine::TypeBuilder<farm_feedback>& t);
  void start() override;

  /// A harvest on `plot` brought `money` won.
  void harvested(const engine::GameObject& plot, int money);
  /// A crop was planted on `plot`.
  void planted(const engine::GameObject& plot);
  /// A remittance sent `sent` won and added `interest` to the debt; the day
  /// has already turned.
  void remitted(int sent, long long interest);

 private:
  /// A copy of `original` under this object at `plot`'s place on screen, shown; null without a template.
  engine::GameObject* copy_at(const engine::GameObject* original, const engine::GameObject& plot);
  engine::Routine rise(engine::GameObject* label);
  engine::Routine fly(engine::GameObject* coin_copy, double delay);
  engine::Routine spread(engine::GameObject* splash_copy);
  engine::Routine show_remittance();
  /// Swells `object` by `grow` and back over `seconds`, after `delay`.
  engine::Routine pulse(engine::GameObject* object, float grow, double seconds, double delay);

  engine::RoutineHandle banner_;
  engine::RoutineHandle purse_pulse_;
};

}  // namespace game

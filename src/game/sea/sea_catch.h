#pragma once

#include <array>
#include <vector>

#include "engine/audio/sound_source.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "game/sea/creature_templates.h"
#include "game/state/sea_item.h"

namespace game {

class sea;

/// Turns a creature the diver touches into catch: holding the catch button
/// shows the gauge, releasing it judges the ball against the creature's
/// window. Success counts the creature into the dive's bag and the player's
/// resources (twice while the double item runs); failure scares it off,
/// slows the diver, and an octopus inks the screen. The net catches every
/// creature it touches. Sits on the catch button, which receives the touch.
class sea_catch : public engine::Component,
                  public engine::PointerDownHandler,
                  public engine::PointerUpHandler,
                  public creature_templates {
 public:
  static constexpr float kFailDrag = 20;
  static constexpr float kNormalDrag = 5;

  /// The spawn spot the diver touches, or none. Set by the spots' contacts;
  /// tracked by the dive scene, so it empties when the scene unloads.
  static inline engine::GameObject* target = nullptr;
  /// The spots the net has touched, in order (a spot touching twice is in twice).
  static inline std::vector<engine::GameObject*> targets;

  engine::Image* block_touch = nullptr;
  engine::GameObject* obj = nullptr;
  game::sea* component = nullptr;
  engine::GameObject* gagebar_bg = nullptr;
  engine::GameObject* gagebar_in = nullptr;
  engine::GameObject* gagebar_ball = nullptr;
  engine::GameObject* fail_string = nullptr;
  engine::GameObject* catch_string = nullptr;
  engine::GameObject* catch_double_string = nullptr;
  engine::GameObject* player = nullptr;
  engine::GameObject* ink1 = nullptr;
  engine::GameObject* ink2 = nullptr;
  engine::GameObject* ink3 = nullptr;
  engine::GameObject* net = nullptr;
  float catch_min = 0;
  float catch_max = 0;
  bool catchable = true;
  int difficulty = 0;
  int idx = 0;
  engine::SoundSource* item_catch = nullptr;
  engine::SoundSource* item_fail = nullptr;
  engine::SoundSource* ink_1 = nullptr;
  engine::SoundSource* ink_2 = nullptr;
  engine::SoundSource* net_sound1 = nullptr;

  static void describe(engine::TypeBuilder<sea_catch>& t);
  void on_enable() override;
  void start() override;
  void update(float dt) override;

  void on_pointer_down(const engine::PointerEventData&) override;
  void on_pointer_up(const engine::PointerEventData&) override;

  void show_gagebar(int difficulty);
  void catch_or_fail(int difficulty);
  /// The "net_active" button.
  void item_net();
  void net_effect2();

 private:
  engine::Routine bubble(engine::GameObject* creature);
  engine::Routine catch_effect();
  engine::Routine fail_effect();
  engine::Routine fade_out(engine::GameObject* creature);
  engine::Routine octopus_ink();
  engine::Routine start_net();
  engine::Routine net_effect1();
  engine::Routine net_effect3();
  engine::Routine rise(engine::GameObject* picture);
  engine::Routine splash(engine::GameObject* blot, engine::SoundSource* sound, float grow_to);
  engine::Routine fade_blot(engine::GameObject* blot);
  /// The resource index of a spot's creature by its name (the last template
  /// of that name), or -1.
  int index_of(const engine::GameObject& spot) const;
  void count(int index);
  bool target_catchable() const;
};

}  // namespace game

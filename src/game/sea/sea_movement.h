#pragma once

#include "engine/anim/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"

namespace game {

/// Steers the diver: a drag on the steering area, the keys A, D, W, S (and
/// the arrows), or a game controller through sea_pad move the joystick's
/// handle; the handle becomes a force on the diver's body each frame, the
/// diver turns and animates by the direction and stays inside the box of her
/// suit level. Also runs the boost. Sits on the steering area, which receives
/// the drag. While the dive is paused the joystick rests.
class sea_movement : public engine::Component,
                     public engine::PointerDownHandler,
                     public engine::PointerUpHandler,
                     public engine::DragHandler {
 public:
  engine::GameObject* rect_background = nullptr;
  engine::GameObject* rect_joystick = nullptr;
  engine::GameObject* rect_screen = nullptr;
  float radius = 0;
  float speed = 0;
  float distance = 0;
  float clamped_1 = 0, clamped_2 = 0, clamped_3 = 0;
  float clamped_length = 0;
  engine::GameObject* player = nullptr;
  engine::GameObject* block_touch = nullptr;
  engine::GameObject* boost_effect = nullptr;
  engine::Vec3 move_position;
  engine::Vec2 value;
  engine::Image* player_render = nullptr;
  engine::Sprite front_sprite;
  engine::Vec3 min_bound1, max_bound1, min_bound2, max_bound2, min_bound3, max_bound3;
  engine::BoxCollider2D* bound1 = nullptr;
  engine::BoxCollider2D* bound2 = nullptr;
  engine::BoxCollider2D* bound3 = nullptr;
  int level = 0;
  engine::Animator* zuraviz_anim = nullptr;
  engine::SoundSource* boost_sound = nullptr;

  static void describe(engine::TypeBuilder<sea_movement>& t);
  void start() override;
  void update(float dt) override;

  void on_pointer_down(const engine::PointerEventData&) override {}
  void on_drag(const engine::PointerEventData& e) override;
  void on_pointer_up(const engine::PointerEventData&) override { rest(); }

  /// The "boost_active" button: doubles the speed for 5 s of dive time.
  void item_boost();
  /// Run each frame by the component itself while the dive is not paused.
  void keyboard_move(float dt);

  // Steering from outside the steering area (the game controller, sea_pad),
  // by the same steps the drag and the keys take.

  /// Moves the handle as a key held in `direction` for `dt` seconds does.
  void push_handle(engine::Vec2 direction, float dt);
  /// Puts the handle `offset` from the base, no further than its travel, and
  /// runs the direction-and-facing step.
  void steer(engine::Vec2 offset);
  /// The rest step: the handle back on the base, no force, facing the viewer.
  void rest();
  /// How far the handle may go from the base: half the base's radius.
  float handle_travel() const;
  /// Whether A, D, W, S or an arrow key is held.
  bool steering_key_held() const;

 private:
  void direction_and_facing();
  void keep_in_box();
  bool paused() const;
  engine::Routine start_boost();
  engine::Routine wait(float delay);
};

}  // namespace game

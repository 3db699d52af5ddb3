#pragma once

#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"

namespace game {

/// Follows the diver's depth with the dive camera, closing a share of the
/// distance each frame, and keeps the view inside the box of the suit level.
/// The camera never moves sideways.
class sea_camera_manager : public engine::Component {
 public:
  engine::GameObject* target = nullptr;
  float camera_speed = 0;
  float half_height = 0;
  float clamped_1 = 0, clamped_2 = 0, clamped_3 = 0;
  engine::Vec3 target_position;
  engine::Vec3 min_bound1, max_bound1, min_bound2, max_bound2, min_bound3, max_bound3;
  engine::BoxCollider2D* bound1 = nullptr;
  engine::BoxCollider2D* bound2 = nullptr;
  engine::BoxCollider2D* bound3 = nullptr;
  engine::Camera* cam = nullptr;
  int level = 0;

  static void describe(engine::TypeBuilder<sea_camera_manager>& t);
  void start() override;
  void update(float dt) override;
};

}  // namespace game

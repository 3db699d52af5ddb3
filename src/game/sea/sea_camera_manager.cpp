#include "game/sea/sea_camera_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/placement.h"
#include "game/state/Zuraviz.h"

namespace game {

namespace {
/// Share of the remaining vertical distance the camera closes per frame.
constexpr float kCameraSpeed = 0.3f;

void corners(const engine::BoxCollider2D* box, engine::Vec3& min, engine::Vec3& max) {
  if (!box) return;
  const engine::Rect r = box->bounds();
  min = {r.min.x, r.min.y, 0};
  max = {r.max.x, r.max.y, 0};
}
}  // namespace

void sea_camera_manager::describe(engine::TypeBuilder<sea_camera_manager>& t) {
  t.field("target", &sea_camera_manager::target)
      .field("bound1", &sea_camera_manager::bound1)
      .field("bound2", &sea_camera_manager::bound2)
      .field("bound3", &sea_camera_manager::bound3)
      .field("cam", &sea_camera_manager::cam);
}

void sea_camera_manager::start() {
  level = Zuraviz::level;
  camera_speed = kCameraSpeed;
  half_height = cam ? cam->size : 0;
  corners(bound1, min_bound1, max_bound1);
  corners(bound2, min_bound2, max_bound2);
  corners(bound3, min_bound3, max_bound3);
}

void sea_camera_manager::update(float) {
  if (!target || !cam) return;
  engine::GameObject& camera = cam->game_object();
  const engine::Vec2 here = engine::world_position(camera);
  target_position = {here.x, engine::world_position(*target).y, camera.transform().local_position.z};
  const float y = here.y + engine::clamp01(camera_speed) * (target_position.y - here.y);
  float* clamped = nullptr;
  const engine::Vec3* min = nullptr;
  const engine::Vec3* max = nullptr;
  switch (level) {
    case 1:
      clamped = &clamped_1, min = &min_bound1, max = &max_bound1;
      break;
    case 2:
      clamped = &clamped_2, min = &min_bound2, max = &max_bound2;
      break;
    case 3:
      clamped = &clamped_3, min = &min_bound3, max = &max_bound3;
      break;
    default:
      engine::set_world_position(camera, {here.x, y});
      return;
  }
  // Mathf.Clamp's order: below the minimum takes the minimum, else above the maximum the maximum.
  float c = y;
  if (c < min->y + half_height) {
    c = min->y + half_height;
  } else if (c > max->y - half_height) {
    c = max->y - half_height;
  }
  *clamped = c;
  engine::set_world_position(camera, {here.x, c});
}

}  // namespace game

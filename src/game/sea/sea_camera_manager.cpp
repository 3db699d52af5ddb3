/*
 * Moves the dive camera towards the diver's depth and holds the view inside one of three boxes. At
 * the start it copies the level, the view's half height and the corners of the boxes. Each update
 * works from those copies, so later changes to the originals have no effect.
 */
#include "game/sea/sea_camera_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/placement.h"
#include "game/sea/zone_bounds.h"
#include "game/state/Zuraviz.h"

namespace game {

namespace {
/// Share of the remaining vertical distance the camera closes per frame.
constexpr float kCameraSpeed = 0.3f;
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
  collider_corners(bound1, min_bound1, max_bound1);
  collider_corners(bound2, min_bound2, max_bound2);
  collider_corners(bound3, min_bound3, max_bound3);
}

void sea_camera_manager::update(float) {
  if (!target || !cam) return;
  engine::GameObject& camera = cam->game_object();
  const engine::Vec2 here = engine::world_position(camera);
  target_position = {here.x, engine::world_position(*target).y, camera.transform().local_position.z};
  // With the camera at 0 and the diver at -100, the first frame gives -30 and the second -51.
  const float y = here.y + engine::clamp01(camera_speed) * (target_position.y - here.y);
  float* clamped = nullptr;
  const engine::Vec3* min = nullptr;
  const engine::Vec3* max = nullptr;
  // The chosen box is narrowed by half the view's height at both ends, so the view's edge, not its
  // centre, stops at the border. Other levels have no box and follow unclamped.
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
  *clamped = clamp_to_zone(y, min->y + half_height, max->y - half_height);
  engine::set_world_position(camera, {here.x, *clamped});
}

}  // namespace game

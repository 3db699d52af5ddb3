/*
 * Moves the camera between two fixed positions in a routine, with the switch handle following the
 * same progress. start() restores the stored view without a slide, while switcher() flips the
 * view, starts the slide and stores the choice. isMoving covers the slide and the rest after it,
 * and decides whether a new slide may begin.
 */
#include "game/farm/Cam_Manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/save/pref_store.h"
#include "game/state/player_save.h"

namespace game {

namespace {
// A slide takes a third of a second, then the switch rests a little before another is taken.
constexpr float kSlideSpeed = 3;
constexpr double kSettle = 0.3;
}  // namespace

void Cam_Manager::describe(engine::TypeBuilder<Cam_Manager>& t) {
  t.field("mainCam", &Cam_Manager::mainCam)
      .field("Switch", &Cam_Manager::Switch)
      .field("camPos", &Cam_Manager::camPos)
      .field("isMoving", &Cam_Manager::isMoving)
      .field("farm_position", &Cam_Manager::farm_position)
      .field("beach_position", &Cam_Manager::beach_position)
      .op("switcher", &Cam_Manager::switcher)
      .op("go_beach_func", &Cam_Manager::go_beach_func)
      .op("go_farm_func", &Cam_Manager::go_farm_func)
      .op("dataLoad", &Cam_Manager::dataLoad)
      .op("dataSave", &Cam_Manager::dataSave);
}

void Cam_Manager::start() {
  // The stored view replaces the camPos set by the scene, so it is loaded before the camera is
  // placed.
  dataLoad();
  if (camPos == CamPos::beach) {
    set_switch(1);
    place_camera(beach_position);
  } else {
    set_switch(0);
    place_camera(farm_position);
  }
}

void Cam_Manager::dataLoad() {
  // Any stored value but 1 is the farm view.
  camPos = engine().prefs().get_int(keys::cam_pos, 0) == 1 ? CamPos::beach : CamPos::farm;
}

void Cam_Manager::dataSave() { engine().prefs().set_int(keys::cam_pos, static_cast<int>(camPos)); }

void Cam_Manager::switcher() {
  if (!isMoving) {
    if (camPos == CamPos::beach) {
      set_switch(0);
      // Set without waiting for the slide, so dataSave() below stores the view being moved to.
      camPos = CamPos::farm;
      start_routine(go_farm());
    } else {
      set_switch(1);
      camPos = CamPos::beach;
      start_routine(go_beach());
    }
  }
  dataSave();
}

void Cam_Manager::go_beach_func() {
  camPos = CamPos::beach;
  start_routine(go_beach());
}

void Cam_Manager::go_farm_func() {
  camPos = CamPos::farm;
  start_routine(go_farm());
}

engine::Routine Cam_Manager::go_beach() { return slide(farm_position, beach_position, true); }
engine::Routine Cam_Manager::go_farm() { return slide(beach_position, farm_position, false); }

engine::Routine Cam_Manager::slide(engine::Vec3 from, engine::Vec3 to, bool towards_beach) {
  // A second slide asked for during one only clears the flag; the first goes on.
  if (isMoving) {
    isMoving = false;
    co_return;
  }
  isMoving = true;
  float t = 0;
  while (t <= 1) {
    place_camera(engine::lerp(from, to, std::clamp(t, 0.0f, 1.0f)));
    set_switch(towards_beach ? t : 1 - t);
    // At 60 frames a second t grows by 0.05 a frame.
    t += engine().delta_time() * kSlideSpeed;
    co_await engine::next_frame();
  }
  // The last pass may have stopped short of the end, so both are set exactly.
  set_switch(towards_beach ? 1 : 0);
  place_camera(to);
  // The wait comes before the flag is cleared, so that switcher() starts no slide during the rest
  // either.
  co_await engine::wait_seconds(kSettle);
  isMoving = false;
}

void Cam_Manager::place_camera(engine::Vec3 p) {
  if (mainCam) mainCam->game_object().transform().local_position = p;
}

void Cam_Manager::set_switch(float v) {
  // Scrollbar::set_value() calls no listeners, so moving the handle here does not set off another
  // switch.
  if (Switch) Switch->set_value(v);
}

}  // namespace game

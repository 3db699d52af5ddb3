#pragma once

#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "engine/ui/slider.h"

namespace game {

/// Slides the farm scene's camera between the fish farm and the beach,
/// mirrors the position on the view switch and remembers the last view.
class Cam_Manager : public engine::Component {
 public:
  enum class CamPos { farm = 0, beach = 1 };

  engine::Camera* mainCam = nullptr;
  engine::Scrollbar* Switch = nullptr;
  CamPos camPos = CamPos::farm;
  bool isMoving = false;
  engine::Vec3 farm_position{-640, 0, -1000};
  engine::Vec3 beach_position{640, 0, -1000};

  static void describe(engine::TypeBuilder<Cam_Manager>& t);
  void start() override;

  void switcher();
  void go_beach_func();
  void go_farm_func();
  engine::Routine go_beach();
  engine::Routine go_farm();
  void dataLoad();
  void dataSave();

 private:
  engine::Routine slide(engine::Vec3 from, engine::Vec3 to, bool towards_beach);
  void place_camera(engine::Vec3 p);
  void set_switch(float v);
};

}  // namespace game

#pragma once

#include "engine/audio/sound_source.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

/// The introduction of a new game: the camera pans along the picture strip
/// (faster while a finger is on it), the music fades, "Loading..." is typed on
/// the closing picture and the farm opens. The skip button opens it at once.
class story : public engine::Component {
 public:
  /// Seconds between two steps of the pan; set every frame from the finger.
  static inline float speed = 0.004f;
  static constexpr float kFingerSpeed = 0.0001f;
  static constexpr float kIdleSpeed = 0.005f;

  engine::Camera* cam = nullptr;
  engine::GameObject* storys = nullptr;
  engine::Image* last = nullptr;
  bool isPointer = false;
  engine::Text* loading = nullptr;
  engine::SoundSource* bgm = nullptr;

  static void describe(engine::TypeBuilder<story>& t);
  void awake() override;
  void start() override;
  void update(float dt) override;

  void enter() { isPointer = true; }
  void exit() { isPointer = false; }
  void skip();

  engine::Routine play();
};

}  // namespace game

/*
 * Plays the introduction as one routine while update steers its pace. The pointer ops set a flag,
 * update turns it into speed, and play reads speed again at every step of the pan, so a touch
 * takes effect midway. Both the end of play and skip open the farm.
 */
#include "game/title/story.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/save/pref_store.h"
#include "game/state/volume_settings.h"
#include "game/title/typed_text.h"

namespace game {

namespace {

// The strip spans camera positions from kPanFrom to kPanTo.
constexpr float kPanFrom = -19.0f;
constexpr float kPanTo = 19.5f;
constexpr float kPanStep = 0.03f;
constexpr float kCameraZ = -1.0f;
constexpr int kFadeSteps = 10;
constexpr float kFadeStep = 0.1f;
constexpr char kLoading[] = "Loading...";

}  // namespace

void story::describe(engine::TypeBuilder<story>& t) {
  t.field("cam", &story::cam)
      .field("storys", &story::storys)
      .field("last", &story::last)
      .field("isPointer", &story::isPointer)
      .field("loading", &story::loading)
      .field("bgm", &story::bgm)
      .op("enter", &story::enter)
      .op("exit", &story::exit)
      .op("skip", &story::skip);
}

void story::awake() {
  set_volume(stored_volumes(engine().prefs()).music, {bgm});
}

void story::start() {
  if (storys) storys->set_active(true);
  if (last) last->game_object().set_active(false);
  start_routine(play());
}

void story::update(float) {
  speed = isPointer ? kFingerSpeed : kIdleSpeed;
  if (engine().input().key_released(engine::Key::escape)) engine().quit();
}

void story::skip() { engine().load_scene("farm"); }

engine::Routine story::play() {
  co_await engine::wait_seconds(1.0);
  // Without a camera the routine ends here and does not load the farm; skip still does.
  if (!cam) co_return;
  auto& camera = cam->game_object().transform().local_position;
  float p = 0;
  camera = {kPanFrom, 0, kCameraZ};
  while (camera.x < kPanTo) {
    p += kPanStep;
    camera = {p + kPanFrom, 0, kCameraZ};
    co_await engine::wait_seconds(speed);
  }
  for (int i = 0; i < kFadeSteps; ++i) {
    // Ten steps of 0.1 bring any volume up to 1 down to silence. A quieter setting reaches 0
    // sooner and is held there, but the fade still lasts 0.5 s.
    if (bgm) bgm->set_volume(std::max(0.0f, bgm->volume - kFadeStep));
    co_await engine::wait_seconds(0.05);
  }
  co_await engine::wait_seconds(1.0);
  if (storys) storys->set_active(false);
  if (last) last->game_object().set_active(true);
  const std::string word = kLoading;
  if (loading) loading->typing_target = word;
  for (std::size_t n = 1; n <= utf16_length(word); ++n) {
    if (loading) loading->text = utf16_prefix(word, n);
    co_await engine::wait_seconds(0.2);
  }
  co_await engine::wait_seconds(1.0);
  engine().load_scene("farm");
}

}  // namespace game

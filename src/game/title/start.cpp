/*
 * Runs the title as a set of timed routines beside two inputs. awake fixes the resolution and the
 * music volume, then on_scene_start hides the picture's parts and launches Image_active, which
 * reveals them one after another. Image_active in turn starts the endless loops for the gulls and
 * the blinking invitation. next_scene chooses between the saved game and a new one, and releasing
 * escape quits.
 */
#include "game/title/start.h"

#include <initializer_list>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/save/pref_store.h"
#include "game/state/player_save.h"
#include "game/state/volume_settings.h"
#include "game/title/screen_platform.h"

namespace game {

namespace {

// Where the bobbing figure of `move` floats, in its parent's units.
constexpr float kBobX = 304;
// A climb runs from 176 to 181.94 (99 steps of 0.06) and a descent from 182 to 176.06, so the two
// halves join without a jump. kBobHighY must stay kBobLowY + kBobStep * kBobSteps.
constexpr float kBobLowY = 176;
constexpr float kBobHighY = 182;
constexpr float kBobStep = 0.06f;
constexpr int kBobSteps = 100;

}  // namespace

void start::describe(engine::TypeBuilder<start>& t) {
  t.field("seagall1", &start::seagall1)
      .field("seagall2", &start::seagall2)
      .field("seagall3", &start::seagall3)
      .field("seagall4", &start::seagall4)
      .field("seagall5", &start::seagall5)
      .field("start_button", &start::start_button)
      .field("press_to_start", &start::press_to_start)
      .field("title", &start::title)
      .field("human", &start::human)
      .field("rock", &start::rock)
      .field("cloud", &start::cloud)
      .field("bgm", &start::bgm)
      .op("next_scene", &start::next_scene);
}

void start::awake() {
  auto& screen = current_screen_platform();
  screen.set_resolution(landscape_resolution(screen.screen_width()), true);
  set_volume(stored_volumes(engine().prefs()).music, {bgm});
}

void start::on_scene_start() {
  start_routine(Image_active());
  // The list type is spelled out because images and a text are mixed, and the loop could not
  // deduce one element type from them.
  for (engine::Component* c : std::initializer_list<engine::Component*>{
           start_button, seagall1, seagall2, seagall3, seagall4, seagall5, press_to_start}) {
    engine::set_shown(c, false);
  }
  for (engine::GameObject* o : {title, human, rock}) engine::set_shown(o, false);
  for (engine::GameObject* o : cloud) engine::set_shown(o, false);
}

void start::update(float) {
  if (engine().input().key_released(engine::Key::escape)) engine().quit();
}

void start::next_scene() {
  auto& prefs = engine().prefs();
  // An absent key reads as 1, so a first run and a wiped store both count as new. A stored 0 is
  // what continues the game.
  if (prefs.get_int(keys::is_new, 1) == 0) {
    engine().load_scene("farm");
    return;
  }
  engine().load_scene("story");
  // The story only starts at the end of this frame, so it already finds the store empty.
  prefs.delete_all();
  // Makes the wipe durable before the story plays, so a game abandoned during it does not bring
  // the old save back.
  prefs.flush();
}

// The waits add up: clouds at 0.2, 0.7, 1.2 and 1.7 s, the rock at 2.7, the human at 3.5, the
// title at 4.3, the gulls at 5.1 and the start button at 5.9.
engine::Routine start::Image_active() {
  co_await engine::wait_seconds(0.2);
  engine::set_shown(cloud[0], true);
  co_await engine::wait_seconds(0.5);
  engine::set_shown(cloud[1], true);
  co_await engine::wait_seconds(0.5);
  engine::set_shown(cloud[2], true);
  co_await engine::wait_seconds(0.5);
  engine::set_shown(cloud[3], true);
  co_await engine::wait_seconds(1.0);
  engine::set_shown(rock, true);
  co_await engine::wait_seconds(0.8);
  engine::set_shown(human, true);
  co_await engine::wait_seconds(0.8);
  engine::set_shown(title, true);
  co_await engine::wait_seconds(0.8);
  // The loops are started, not awaited, because they have no end and would keep the invitation
  // from appearing.
  start_routine(seagall());
  start_routine(another_seagall());
  co_await engine::wait_seconds(0.8);
  start_routine(press());
}

engine::Routine start::seagall() {
  // One frame of the three at a time.
  auto only = [this](engine::Image* frame) {
    for (engine::Image* f : {seagall1, seagall2, seagall3}) engine::set_shown(f, f == frame);
  };
  only(seagall1);
  co_await engine::wait_seconds(1.0);
  // The loop opens on seagall2 and closes on seagall1, so the first frame is held once before it.
  // A full cycle is 2.2 s.
  for (;;) {
    only(seagall2);
    co_await engine::wait_seconds(0.1);
    only(seagall3);
    co_await engine::wait_seconds(1.0);
    only(seagall2);
    co_await engine::wait_seconds(0.1);
    only(seagall1);
    co_await engine::wait_seconds(1.0);
  }
}

// Its cycle of 1.5 s differs from the 2.2 s of seagall, so the two gulls do not flap in step.
engine::Routine start::another_seagall() {
  for (;;) {
    engine::set_shown(seagall5, false);
    engine::set_shown(seagall4, true);
    co_await engine::wait_seconds(0.5);
    engine::set_shown(seagall4, false);
    engine::set_shown(seagall5, true);
    co_await engine::wait_seconds(1.0);
  }
}

// The button stays on once shown. The text goes dark twice for 0.1 s, then holds steady for 5.1 s,
// a cycle of 5.4 s.
engine::Routine start::press() {
  engine::set_shown(start_button, true);
  engine::set_shown(press_to_start, true);
  co_await engine::wait_seconds(0.1);
  for (;;) {
    engine::set_shown(press_to_start, false);
    co_await engine::wait_seconds(0.1);
    engine::set_shown(press_to_start, true);
    co_await engine::wait_seconds(0.1);
    engine::set_shown(press_to_start, false);
    co_await engine::wait_seconds(0.1);
    engine::set_shown(press_to_start, true);
    co_await engine::wait_seconds(5.0);
    engine::set_shown(press_to_start, true);
    co_await engine::wait_seconds(0.1);
  }
}

// One random draw sets both the delay and the height, so several figures drift apart. A draw of 50
// waits 0.5 s and lifts the path by 0.5, to start at 176.5.
engine::Routine start::move(engine::GameObject* posit) {
  const int a = engine().random().range(0, 100);
  const float lift = static_cast<float>(a) / 100.0f;
  co_await engine::wait_seconds(a / 100.0);
  for (;;) {
    for (int i = 0; i < kBobSteps; ++i) {
      if (posit) posit->transform().local_position = {kBobX, kBobLowY + kBobStep * static_cast<float>(i) + lift, 0};
      co_await engine::wait_seconds(0.01);
    }
    for (int i = 0; i < kBobSteps; ++i) {
      if (posit) posit->transform().local_position = {kBobX, kBobHighY - kBobStep * static_cast<float>(i) + lift, 0};
      co_await engine::wait_seconds(0.01);
    }
  }
}

}  // namespace game

/*
 * Turns a bot's intentions into pointer and key events on the engine's input, then steps the
 * session so the game can react. Named controls pass through object() and touch_point(), which
 * throw BotStuck before an event is sent. Time passes through frames(), which also notices a quit
 * request and closes the session, so the game may be gone after a call that steps it.
 */
#include "bots/harness/hands.h"

#include <cmath>

#include "bots/harness/session.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/scene_drawer.h"
#include "engine/ui/button.h"

namespace bots {

namespace {

// Half the 1280x720 frame: a point beyond it is off screen.
constexpr float kHalfWidth = 640;
constexpr float kHalfHeight = 360;
// How long a player takes between two taps, once the last one has done its work.
constexpr double kPauseSeconds = 0.25;

// One bit per key in keys_held_, so key values must stay below the bit width of unsigned.
unsigned bit(engine::Key k) { return 1u << static_cast<unsigned>(k); }

bool is_within(const engine::GameObject* o, const engine::GameObject& ancestor) {
  for (; o; o = o->parent()) {
    if (o == &ancestor) return true;
  }
  return false;
}

std::string scene_name(engine::Engine& e) { return e.scene() ? e.scene()->name() : std::string("(none)"); }

}  // namespace

engine::Engine& Hands::engine() {
  if (!session_.running()) throw BotStuck("the game is not running");
  return session_.engine();
}

engine::GameObject& Hands::object(const std::string& name) {
  engine::GameObject* o = engine().find_object(name);
  if (!o) throw BotStuck("no control '" + name + "' in scene '" + scene_name(engine()) + "'");
  return *o;
}

engine::Vec2 Hands::touch_point(const std::string& name) {
  engine::GameObject& o = object(name);
  const std::string where = "'" + name + "' in scene '" + scene_name(engine()) + "'";
  if (!o.active_in_hierarchy()) throw BotStuck(where + " is hidden");
  const engine::Vec2 p = engine::SceneDrawer::frame_position_of(o);
  // Frame points are measured from the centre: x = 640 still passes, x = 641 is off screen.
  if (std::abs(p.x) > kHalfWidth || std::abs(p.y) > kHalfHeight) throw BotStuck(where + " is off screen");
  engine::GameObject* hit = engine().object_at(p);
  // A hit on a child of the control counts as touching it; a hit on its parent, or on nothing,
  // does not.
  if (!is_within(hit, o)) {
    throw BotStuck(where + " is covered by '" + (hit ? hit->path() : std::string("nothing that takes a touch")) + "'");
  }
  return p;
}

void Hands::tap(const std::string& name) {
  const engine::Vec2 p = touch_point(name);
  auto& input = engine().input();
  input.push_pointer(engine::Input::PointerEvent::Kind::down, p);
  frames(1);
  input.push_pointer(engine::Input::PointerEvent::Kind::up, p);
  frames(1);
  pause();
}

void Hands::tap_usable(const std::string& name) {
  engine::GameObject& o = object(name);
  const engine::Button* b = o.get_component<engine::Button>();
  // A control without a Button component passes as usable.
  if (b && !b->interactable) throw BotStuck("'" + name + "' in scene '" + scene_name(engine()) + "' is greyed out");
  tap(name);
}

void Hands::press(const std::string& name) { finger_down(touch_point(name)); }

void Hands::release() { finger_up(); }

void Hands::finger_down(engine::Vec2 frame_point) {
  // Lifting the earlier finger first keeps downs and ups paired, at the cost of one extra frame.
  if (finger_held_) finger_up();
  engine().input().push_pointer(engine::Input::PointerEvent::Kind::down, frame_point);
  finger_held_ = true;
  finger_at_ = frame_point;
  frames(1);
}

void Hands::finger_move(engine::Vec2 frame_point) {
  if (!finger_held_) throw BotStuck("a finger moved without being down");
  // Only queues the move; the caller must run a frame before the game reacts.
  engine().input().push_pointer(engine::Input::PointerEvent::Kind::move, frame_point);
  finger_at_ = frame_point;
}

void Hands::finger_up() {
  if (!finger_held_) return;
  // Cleared before the running check, so the finger is forgotten even when the game has closed.
  finger_held_ = false;
  if (!session_.running()) return;
  engine().input().push_pointer(engine::Input::PointerEvent::Kind::up, finger_at_);
  frames(1);
}

void Hands::hold_key(engine::Key key) {
  if (key_held(key)) return;
  engine().input().push_key(key, true);
  keys_held_ |= bit(key);
}

void Hands::release_key(engine::Key key) {
  if (!key_held(key)) return;
  keys_held_ &= ~bit(key);
  if (session_.running()) engine().input().push_key(key, false);
}

void Hands::release_keys() {
  for (engine::Key k : {engine::Key::a, engine::Key::d, engine::Key::w, engine::Key::s, engine::Key::escape}) release_key(k);
}

bool Hands::key_held(engine::Key key) const { return (keys_held_ & bit(key)) != 0; }

void Hands::frames(int n) {
  for (int i = 0; i < n && session_.running(); ++i) {
    session_.step();
    if (session_.engine().quit_requested()) {
      // The program ends at the end of the frame that asked for it.
      finger_held_ = false;
      keys_held_ = 0;
      // Makes running() false, so the loop ends with fewer than n frames run.
      session_.close();
    }
  }
}

// Rounds up to whole frames: 0.25 s is 15 frames. The 1e-9 keeps a quotient a hair above 15 from
// becoming 16.
void Hands::wait(double seconds) { frames(static_cast<int>(std::ceil(seconds / Session::kFrame - 1e-9))); }

void Hands::pause() { wait(kPauseSeconds); }

void Hands::wait_until(const std::function<bool()>& done, double timeout_seconds, const std::string& what) {
  const auto limit = static_cast<int>(std::ceil(timeout_seconds / Session::kFrame));
  // Tested before the first frame and again after the last: with a limit of 60, success on the
  // 60th frame still counts. It also runs once after the game closes, so done must cope with that.
  for (int i = 0; !done(); ++i) {
    if (i >= limit || !session_.running()) {
      throw BotStuck("waited " + std::to_string(timeout_seconds) + " s for " + what + " in scene '" +
                     (session_.running() ? scene_name(session_.engine()) : std::string("(closed)")) + "'");
    }
    frames(1);
  }
}

}  // namespace bots

#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/math.h"
#include "engine/input/input.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace bots {

class Session;

/// The bot cannot go on the way a player would: a control is missing,
/// hidden, covered or greyed, or what should follow an action never came.
/// The message says what was tried, in which scene.
class BotStuck : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The player's hands and the passing of time: only what a finger on the
/// screen and the keys can do, one frame at a time. A tap lands where the
/// control is drawn and goes to whatever the player would touch there, so a
/// control that moved behind a panel or off screen is a failure, not a
/// silent call. Reading the scene to decide is the bot's business (Eyes).
class Hands {
 public:
  explicit Hands(Session& session) : session_(session) {}

  /// A finger down and up on the named control: two frames, then a short
  /// pause, as a player lifts the finger and looks for the next control.
  void tap(const std::string& name);
  /// Like tap, but the control must also be usable (a button not greyed).
  void tap_usable(const std::string& name);
  /// The finger goes down on the control and stays there.
  void press(const std::string& name);
  /// The finger held by press() comes up where it went down.
  void release();
  /// The finger goes down at a point of the frame, moves, comes up.
  void finger_down(engine::Vec2 frame_point);
  void finger_move(engine::Vec2 frame_point);
  void finger_up();
  bool finger_held() const { return finger_held_; }

  void hold_key(engine::Key key);
  void release_key(engine::Key key);
  /// Lets go of every key held.
  void release_keys();
  bool key_held(engine::Key key) const;

  /// Runs frames: n of them, or the frames it takes for `seconds` to pass.
  void frames(int n);
  void wait(double seconds);
  /// A player's pause between two actions.
  void pause();
  /// Runs frames until `done` holds; BotStuck naming `what` if it has not
  /// after `timeout_seconds` of game time.
  void wait_until(const std::function<bool()>& done, double timeout_seconds, const std::string& what);

  engine::Engine& engine();
  Session& session() { return session_; }
  /// Where the control is drawn, in frame units; BotStuck if it cannot be touched there.
  engine::Vec2 touch_point(const std::string& name);

 private:
  engine::GameObject& object(const std::string& name);

  Session& session_;
  bool finger_held_ = false;
  engine::Vec2 finger_at_;
  unsigned keys_held_ = 0;
};

}  // namespace bots

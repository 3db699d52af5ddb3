#pragma once

#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"

namespace game {

class sea_movement;

/// The dive on a game controller. The left stick places the joystick's
/// handle and the d-pad pushes it as the arrow keys do; south holds the catch
/// button; the left and right shoulders and the right trigger press the net,
/// boost and double buttons; north presses the stamina item on the time-over
/// panel. Every press goes to the control a finger would touch, so each rule
/// of the dive (the gauge's judgement, a disabled button, a count of 0, the
/// pause) holds as it does for a finger. While the dive is paused only the
/// time-over panel answers.
///
/// Comes first in the scene, so it updates before the rest of the dive, as a
/// finger's touches are handled before the frame's updates: a press meets the
/// gauge's ball where the finger's would, and the stick steers the frame it
/// moves.
class sea_pad : public engine::Component {
 public:
  sea_movement* movement = nullptr;
  engine::GameObject* catch_button = nullptr;
  engine::Button* net_button = nullptr;
  engine::Button* boost_button = nullptr;
  engine::Button* double_button = nullptr;
  engine::Button* stamina_button = nullptr;
  engine::GameObject* stamina_lock = nullptr;
  engine::GameObject* block_touch = nullptr;

  static void describe(engine::TypeBuilder<sea_pad>& t);
  void update(float dt) override;

 private:
  void steer(const engine::Input& input, float dt);
  void press_catch(const engine::Input& input);
  void release_catch(const engine::Input& input);
  void press_items(const engine::Input& input);
  void use_stamina_item(const engine::Input& input);
  /// A finger (or the mouse) is down on `object`.
  bool finger_on(const engine::GameObject* object) const;
  bool paused() const;

  /// The stick was outside its dead zone last frame.
  bool stick_out_ = false;
  /// South's press reached the catch button, so its release goes there too.
  bool catch_held_ = false;
};

}  // namespace game

#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/render/scene_drawer.h"

namespace engine {

class DestroyedSet;
class GameObject;

/// Delivers pointer events to the topmost graphic under the pointer, as drawn
/// in the last frame: down and click to its handlers (or its ancestors'), up
/// and drags to the object the pointer went down on, enter and exit as the
/// pointer moves between objects.
class EventSystem {
 public:
  /// Handles the queued pointer events against the last frame's hit targets,
  /// then the back key: it taps the topmost tappable `BackKey` control.
  void process(Input& input, const std::vector<HitTarget>& hits);
  /// The `BackKey` control the back key taps now, or null.
  static GameObject* back_control(const std::vector<HitTarget>& hits);
  /// The topmost object under `frame_position`, or null.
  static GameObject* pick(const std::vector<HitTarget>& hits, Vec2 frame_position);
  /// The control the pointer last went down on (null once it is destroyed or hidden).
  GameObject* selected() const;
  /// Forgets every object (the scene they belong to is going away).
  void reset();
  /// Forgets `doomed` and its subtree (they leave the scene).
  void forget(const GameObject* doomed);
  /// Forgets every object in `gone`, before they are deleted.
  void forget(const DestroyedSet& gone);

 private:
  void handle_down(Vec2 p, GameObject* hit);
  void handle_move(Vec2 p, GameObject* hit);
  void handle_up(Vec2 p, GameObject* hit);
  void set_hover(GameObject* hit, Vec2 p);

  GameObject* pressed_ = nullptr;   ///< the object the pointer went down on
  GameObject* press_handler_down_ = nullptr;
  GameObject* click_handler_ = nullptr;
  GameObject* drag_handler_ = nullptr;
  GameObject* hovered_ = nullptr;
  GameObject* selected_ = nullptr;
  bool dragging_ = false;
  bool held_ = false;
  Vec2 last_;
};

}  // namespace engine

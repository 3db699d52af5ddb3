#pragma once

#include "engine/core/math.h"

namespace engine {

class GameObject;

/// Where an object sits in the units of the scene root it hangs under (world
/// units for world objects, frame units for canvas objects): its pivot point,
/// its turn and the size of its units, all through its ancestors.
struct Pose {
  Vec2 position;
  float rotation = 0;  ///< degrees, counter-clockwise: the sum of the turns along the chain
  Vec2 scale{1, 1};    ///< lengths of its local axes; never negative

  friend bool operator==(const Pose&, const Pose&) = default;
};

Pose world_pose(const GameObject& object);
Vec2 world_position(const GameObject& object);
/// Moves the object so that its pivot lands on `position`, keeping its z.
void set_world_position(GameObject& object, Vec2 position);
/// Moves the object by `distance` in world units along its own axes (its turn,
/// not its scale or mirroring, decides the direction).
void translate_self(GameObject& object, Vec2 distance);

/// The pivot's offset from the anchor reference point inside the parent's
/// rectangle, as the layout of UI rectangles speaks of positions.
Vec2 anchored_position(const GameObject& object);
void set_anchored_position(GameObject& object, Vec2 position);

}  // namespace engine

#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace layout {

/// An axis-aligned rectangle in frame units (1280x720, centre origin, y up).
struct FrameBox {
  engine::Vec2 min;
  engine::Vec2 max;
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  FrameBox merged(const FrameBox& o) const;
};

/// The stems of every scene file, sorted ("ending_bad", "farm", ...).
std::vector<std::string> scene_names();

/// Every object of the current scene, shown or hidden, depth first.
std::vector<engine::GameObject*> all_objects(engine::Engine& engine);

/// The object's rectangle as drawn, in frame units, through its canvas or the camera.
FrameBox frame_box(const engine::GameObject& object);
/// How much one local unit of the object grows on screen (what its font is scaled by).
float frame_scale(const engine::GameObject& object);

/// "farm: /UI/statusbar/money_text", for messages.
std::string where(const std::string& scene, const engine::GameObject& object);

/// The objects each component field of the scene refers to, by "Type.field".
std::map<std::string, std::vector<engine::GameObject*>> referenced_objects(engine::Engine& engine);

}  // namespace layout

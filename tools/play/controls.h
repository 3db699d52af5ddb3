#pragma once

#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace play {

/// The objects a finger can use right now (shown buttons, sliders,
/// scrollbars and pointer triggers of the scene and of the objects kept
/// across loads), in tree order.
std::vector<const engine::GameObject*> visible_controls(engine::Engine& engine);

}  // namespace play

#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace layout {

/// The parts of the scenes that landed after the first pass of translating
/// and fitting (the store, the quest board, the quest box, the tutorial):
/// their missing entries, unknown text boxes and small controls are listed
/// as work still to do rather than failed. Anything else must pass. The list
/// shrinks as the second pass covers them.
bool awaiting_second_pass(const std::string& scene, const engine::GameObject& object);

}  // namespace layout

/*
 * Leaves the current scene by loading the one named "farm".
 */
#include "game/farm/return_to_farm.h"

#include "engine/core/engine.h"

namespace game {

void return_to_farm::go_farm() { engine().load_scene("farm"); }

}  // namespace game

#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers every component type of the game under the name the scene files use.
void register_types(engine::TypeRegistry& types);

}  // namespace game

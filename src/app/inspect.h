#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
class PrefStore;
}  // namespace engine

namespace app {

/// What a player could see of an object: shown or hidden, its text, sprite,
/// colour, fill, local position and scale, its world position when it is a
/// world object (not on a canvas), and a button's enabled state.
nlohmann::ordered_json look_json(const engine::GameObject& object);
/// Every stored key with its type and value.
nlohmann::ordered_json store_json(const engine::PrefStore& store);

}  // namespace app

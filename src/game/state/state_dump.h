#pragma once

#include <nlohmann/json.hpp>

namespace game {

/// The player's statics as one JSON object, keys named as the fields and
/// enumerations as their int values (for scripts and tests).
nlohmann::ordered_json state_json();

}  // namespace game

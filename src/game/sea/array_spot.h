#pragma once

#include <vector>

#include "engine/core/field_codec.h"

namespace engine {
class GameObject;
}

namespace game {

/// A group of spawn spots, written in scene files as {"spot": [paths...]}.
struct array_spot {
  std::vector<engine::GameObject*> spot;
};

}  // namespace game

namespace engine {

template <>
struct FieldCodec<game::array_spot> {
  static constexpr bool is_reference = true;
  static void read(const nlohmann::json& j, game::array_spot& out, const RefResolver& r);
  static void remap(game::array_spot& v, const RefRemap& m);
  static void forget(game::array_spot& v, const DestroyedSet& gone);
};

}  // namespace engine

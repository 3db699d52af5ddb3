/*
 * Reads, remaps and forgets a spawn-spot group by checking its JSON wrapper and handing the inner
 * list to the vector codec.
 */
#include "game/sea/array_spot.h"

namespace engine {

void FieldCodec<game::array_spot>::read(const nlohmann::json& j, game::array_spot& out, const RefResolver& r) {
  if (!j.is_object() || !j.contains("spot")) throw FieldError("expected {\"spot\": [...]}, got " + j.dump());
  // A misspelt or extra key beside the list, such as "spots", stops the load here instead of being
  // ignored silently.
  for (const auto& [key, value] : j.items()) {
    if (key != "spot") throw FieldError("a spot group has only \"spot\", not \"" + key + "\"");
  }
  FieldCodec<std::vector<GameObject*>>::read(j.at("spot"), out.spot, r);
}

void FieldCodec<game::array_spot>::remap(game::array_spot& v, const RefRemap& m) {
  FieldCodec<std::vector<GameObject*>>::remap(v.spot, m);
}

void FieldCodec<game::array_spot>::forget(game::array_spot& v, const DestroyedSet& gone) {
  FieldCodec<std::vector<GameObject*>>::forget(v.spot, gone);
}

}  // namespace engine

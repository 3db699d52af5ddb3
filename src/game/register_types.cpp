#include "game/register_types.h"

#include "engine/core/type_registry.h"
#include "game/state/Zuraviz.h"
#include "game/state/sea_item.h"

namespace game {

void register_types(engine::TypeRegistry& types) {
  // Player state
  types.add<Zuraviz>("Zuraviz");
  types.add<sea_item>("sea_item");
}

}  // namespace game

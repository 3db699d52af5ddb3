/*
 * Finds component types, their fields and operations by name, and a component's type by its
 * dynamic class, returning null when nothing matches.
 */
#include "engine/core/type_registry.h"

#include "engine/core/game_object.h"

namespace engine {

const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (const auto& f : fields) {
    if (f.name == n) return &f;
  }
  return nullptr;
}

const OpInfo* TypeInfo::op(std::string_view n) const {
  for (const auto& o : ops) {
    if (o.name == n) return &o;
  }
  return nullptr;
}

bool TypeInfo::is_instance(const Component& c) const { return std::type_index(typeid(c)) == type; }

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(const Component& c) const {
  if (c.type_info_) return c.type_info_;
  auto it = by_type_.find(std::type_index(typeid(c)));
  if (it == by_type_.end()) return nullptr;
  // Cached on the component so later calls skip the map; a miss is not cached and searches again.
  c.type_info_ = it->second;
  return it->second;
}

const OpInfo* TypeRegistry::find_op(std::string_view qualified, const TypeInfo** type_out) const {
  // Splits at the last dot: "Door.open" looks up type "Door", then its operation "open".
  const auto dot = qualified.rfind('.');
  if (dot == std::string_view::npos) return nullptr;
  const TypeInfo* type = find(qualified.substr(0, dot));
  if (!type) return nullptr;
  // Set even when the operation is then not found.
  if (type_out) *type_out = type;
  return type->op(qualified.substr(dot + 1));
}

}  // namespace engine

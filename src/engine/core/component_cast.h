#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <typeinfo>

#include "engine/core/component.h"

namespace engine {

namespace detail {

/// What dynamic_cast to one type gave for each dynamic type met: the offset
/// of the target within the object, or none. A cast's answer depends only on
/// the object's most derived type, whose layout is fixed.
struct CastMemo {
  static constexpr std::ptrdiff_t kNotA = std::numeric_limits<std::ptrdiff_t>::min();
  static constexpr std::size_t kSlots = 64;  // more than the game has component types
  struct Slot {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = kNotA;
  };
  std::array<Slot, kSlots> slots{};

  Slot& slot_for(const std::type_info* type) {
    // type_info objects are at least 16 bytes apart; a clash only costs a cast.
    return slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots];
  }
};

}  // namespace detail

/// dynamic_cast<T*>(c) for components, remembered per dynamic type. The
/// runtime's cast walks the class graph comparing type names with strcmp;
/// the scene drawer and get_component ask it for every component of every
/// object in every frame.
template <class T>
T* component_cast(const Component* c) {
  using Target = std::remove_const_t<T>;
  static_assert(std::is_polymorphic_v<Target>);
  if (!c) return nullptr;
  auto* object = const_cast<Component*>(c);
  const std::type_info* type = &typeid(*object);
  thread_local detail::CastMemo memo;
  detail::CastMemo::Slot& slot = memo.slot_for(type);
  if (slot.type != type) {
    Target* cast = dynamic_cast<Target*>(object);
    slot.type = type;
    slot.offset = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(object) : detail::CastMemo::kNotA;
    return cast;
  }
  if (slot.offset == detail::CastMemo::kNotA) return nullptr;
  return reinterpret_cast<Target*>(reinterpret_cast<char*>(object) + slot.offset);
}

}  // namespace engine

#pragma once

#include <array>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/destroyed_set.h"

namespace engine {

/// True for the kinds of value that point into a scene the way reference
/// fields do: `GameObject*`, a pointer to a component type, and
/// `std::vector` or `std::array` of those.
template <class M>
struct PointsIntoScene : std::false_type {};
template <>
struct PointsIntoScene<GameObject*> : std::true_type {};
template <class T>
struct PointsIntoScene<T*> : std::bool_constant<std::is_base_of_v<Component, T>> {};
template <class E>
struct PointsIntoScene<std::vector<E>> : PointsIntoScene<E> {};
template <class E, std::size_t N>
struct PointsIntoScene<std::array<E, N>> : PointsIntoScene<E> {};

/// Nulls `value` if it points at something in `gone`; in a list, each such
/// entry becomes null (entries are never erased, so indices keep their meaning).
inline void forget_destroyed(GameObject*& value, const DestroyedSet& gone) {
  if (gone.contains(value)) value = nullptr;
}
template <class T, std::enable_if_t<std::is_base_of_v<Component, T>, int> = 0>
void forget_destroyed(T*& value, const DestroyedSet& gone) {
  if (value && gone.contains(static_cast<const Component*>(value))) value = nullptr;
}
template <class E>
void forget_destroyed(std::vector<E>& list, const DestroyedSet& gone);
template <class E, std::size_t N>
void forget_destroyed(std::array<E, N>& list, const DestroyedSet& gone);

template <class E>
void forget_destroyed(std::vector<E>& list, const DestroyedSet& gone) {
  for (auto& e : list) forget_destroyed(e, gone);
}
template <class E, std::size_t N>
void forget_destroyed(std::array<E, N>& list, const DestroyedSet& gone) {
  for (auto& e : list) forget_destroyed(e, gone);
}

}  // namespace engine

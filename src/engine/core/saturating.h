#pragma once

#include <concepts>
#include <limits>
#include <utility>

namespace engine {

// Arithmetic that stops at the ends of its type instead of overflowing.
// Values that come from outside (a save file, scene data) or that grow over
// a long run can sit anywhere in their range; these keep every step defined.

/// a + b, held at the range of T.
template <std::integral T>
constexpr T saturating_add(T a, T b) {
  T r{};
  if (!__builtin_add_overflow(a, b, &r)) return r;
  return b < T{} ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

/// a − b, held at the range of T.
template <std::integral T>
constexpr T saturating_sub(T a, T b) {
  T r{};
  if (!__builtin_sub_overflow(a, b, &r)) return r;
  return b < T{} ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

/// a × b, held at the range of T.
template <std::integral T>
constexpr T saturating_mul(T a, T b) {
  T r{};
  if (!__builtin_mul_overflow(a, b, &r)) return r;
  return (a < T{}) != (b < T{}) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

/// `v` as To, held at To's range.
template <std::integral To, std::integral From>
constexpr To saturate_cast(From v) {
  if (std::cmp_less(v, std::numeric_limits<To>::min())) return std::numeric_limits<To>::min();
  if (std::cmp_greater(v, std::numeric_limits<To>::max())) return std::numeric_limits<To>::max();
  return static_cast<To>(v);
}

/// `v` truncated toward zero as To, held at To's range (infinities included);
/// `if_nan` for a NaN. A plain cast of an out-of-range float is undefined.
template <std::integral To, std::floating_point From>
constexpr To saturate_cast(From v, To if_nan = To{}) {
  if (v != v) return if_nan;
  // To's bounds as From, exactly: the minimum is 0 or minus a power of two,
  // and the value just past the maximum is a power of two.
  constexpr From lowest = static_cast<From>(std::numeric_limits<To>::min());
  constexpr From past_max = [] {
    From p = 1;
    for (int i = 0; i < std::numeric_limits<To>::digits; ++i) p *= 2;
    return p;
  }();
  if (v < lowest) return std::numeric_limits<To>::min();
  if (v >= past_max) return std::numeric_limits<To>::max();
  return static_cast<To>(v);
}

}  // namespace engine

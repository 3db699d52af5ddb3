#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

/// Every clip is rendered at this rate; the mixer is opened at the same rate.
inline constexpr int kSampleRate = 44100;

/// Leaves the elements a resize adds unwritten, so that a large buffer's
/// pages are taken from the system only as its elements are written.
template <class T>
struct UnwrittenAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UnwrittenAllocator<U>;
  };
  UnwrittenAllocator() = default;
  template <class U>
  explicit UnwrittenAllocator(const UnwrittenAllocator<U>&) noexcept {}

  template <class U>
  void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

/// A sample at 16 bits: rounded, and held within the symmetric range.
inline std::int16_t to_pcm16(double x) {
  return static_cast<std::int16_t>(std::clamp(std::lround(x), -32767L, 32767L));
}

/// A rendered clip: 16-bit signed stereo, interleaved left/right.
struct PcmClip {
  std::vector<std::int16_t, UnwrittenAllocator<std::int16_t>> samples;
  bool loop = false;

  std::size_t frames() const { return samples.size() / 2; }
  double seconds() const { return static_cast<double>(frames()) / kSampleRate; }
};

}  // namespace engine

#pragma once

// The blends' inner loops written once over a vector width, for the
// blend_rows_*.cpp files only: each compiles them for its own instruction set
// (the wider one with its own compiler flags), so everything here stays
// inside an unnamed namespace, never shared between those files.

#include <cstdint>
#include <type_traits>

#include "engine/sdl/blend_rows.h"
#include "engine/sdl/red_blue_swap.h"

#if defined(__SSE2__)
#include <immintrin.h>

namespace engine {
namespace {

/// Four pixels a vector, the baseline of x86-64.
struct Sse2 {
  using V = __m128i;
  static constexpr int kPixels = 4;
  /// Long opaque runs go to swap_red_blue_row, whose byte shuffle beats the
  /// shifts and masks below.
  static constexpr bool kLongRunsByRow = true;

  static V load(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static void store(std::uint32_t* p, V v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
  static V zero() { return _mm_setzero_si128(); }
  static V set16(int v) { return _mm_set1_epi16(static_cast<short>(v)); }
  static V set32(std::uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); }
  static V set64(std::uint64_t v) { return _mm_set1_epi64x(static_cast<long long>(v)); }
  static V unpack_lo8(V a, V b) { return _mm_unpacklo_epi8(a, b); }
  static V unpack_hi8(V a, V b) { return _mm_unpackhi_epi8(a, b); }
  static V pack16(V lo, V hi) { return _mm_packus_epi16(lo, hi); }
  static V add16(V a, V b) { return _mm_add_epi16(a, b); }
  static V sub16(V a, V b) { return _mm_sub_epi16(a, b); }
  static V subs_u16(V a, V b) { return _mm_subs_epu16(a, b); }
  static V mul16(V a, V b) { return _mm_mullo_epi16(a, b); }
  static V shr16_8(V a) { return _mm_srli_epi16(a, 8); }
  static V eq16(V a, V b) { return _mm_cmpeq_epi16(a, b); }
  static V eq32(V a, V b) { return _mm_cmpeq_epi32(a, b); }
  static V and_(V a, V b) { return _mm_and_si128(a, b); }
  static V or_(V a, V b) { return _mm_or_si128(a, b); }
  static V and_not(V a, V b) { return _mm_andnot_si128(a, b); }
  static bool all(V mask) { return _mm_movemask_epi8(mask) == 0xFFFF; }
  /// The same lanes of each 64-bit half's four 16-bit words picked by `order`.
  template <int order>
  static V shuffle16(V v) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, order), order);
  }
  static V swap_red_blue(V p) {
    const V red = _mm_and_si128(_mm_slli_epi32(p, 16), set32(0x00FF0000u));
    const V blue = _mm_and_si128(_mm_srli_epi32(p, 16), set32(0x000000FFu));
    return _mm_or_si128(_mm_and_si128(p, set32(0xFF00FF00u)), _mm_or_si128(red, blue));
  }
};

#if defined(__AVX2__)
/// Eight pixels a vector. Its byte unpacks and packs work within each
/// 128-bit half, so the pixels come back in order all the same.
struct Avx2 {
  using V = __m256i;
  static constexpr int kPixels = 8;
  static constexpr bool kLongRunsByRow = false;

  static V load(const std::uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
  static void store(std::uint32_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
  static V zero() { return _mm256_setzero_si256(); }
  static V set16(int v) { return _mm256_set1_epi16(static_cast<short>(v)); }
  static V set32(std::uint32_t v) { return _mm256_set1_epi32(static_cast<int>(v)); }
  static V set64(std::uint64_t v) { return _mm256_set1_epi64x(static_cast<long long>(v)); }
  static V unpack_lo8(V a, V b) { return _mm256_unpacklo_epi8(a, b); }
  static V unpack_hi8(V a, V b) { return _mm256_unpackhi_epi8(a, b); }
  static V pack16(V lo, V hi) { return _mm256_packus_epi16(lo, hi); }
  static V add16(V a, V b) { return _mm256_add_epi16(a, b); }
  static V sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
  static V subs_u16(V a, V b) { return _mm256_subs_epu16(a, b); }
  static V mul16(V a, V b) { return _mm256_mullo_epi16(a, b); }
  static V shr16_8(V a) { return _mm256_srli_epi16(a, 8); }
  static V eq16(V a, V b) { return _mm256_cmpeq_epi16(a, b); }
  static V eq32(V a, V b) { return _mm256_cmpeq_epi32(a, b); }
  static V and_(V a, V b) { return _mm256_and_si256(a, b); }
  static V or_(V a, V b) { return _mm256_or_si256(a, b); }
  static V and_not(V a, V b) { return _mm256_andnot_si256(a, b); }
  static bool all(V mask) { return _mm256_movemask_epi8(mask) == -1; }
  template <int order>
  static V shuffle16(V v) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, order), order);
  }
  static V swap_red_blue(V p) {
    const V order = _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15,  //
                                     2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
    return _mm256_shuffle_epi8(p, order);
  }
};
#endif

/// Four 16-bit lanes B, G, R, A: one pixel's channels, as a 64-bit pattern.
constexpr std::uint64_t lanes(std::uint64_t b, std::uint64_t g, std::uint64_t r, std::uint64_t a) {
  return b | g << 16 | r << 32 | a << 48;
}
/// Swaps the red and blue lanes of each pixel's B, G, R, A.
constexpr int kSwapRedBlueLanes = _MM_SHUFFLE(3, 0, 1, 2);
/// Each pixel's alpha lane into all four of its lanes.
constexpr int kAlphaToAll = _MM_SHUFFLE(3, 3, 3, 3);

/// x / 255 rounded down, for x up to 255 * 255, in each 16-bit lane.
template <class L>
typename L::V div255(typename L::V x) {
  return L::shr16_8(L::add16(L::add16(x, L::shr16_8(x)), L::set16(1)));
}

template <class L>
int mod_row(const std::uint32_t* src, std::uint32_t* dst, int n, const ModBlend& m) {
  using V = typename L::V;
  const V zero = L::zero();
  const V full = L::set16(255);
  const V mod_a = L::set16(m.a);
  const V alpha_bytes = L::set32(0xFF000000u);
  // The alpha lane is scaled by 255, which keeps it.
  const V tint = L::set64(lanes(m.b, m.g, m.r, 255));
  const V alpha_lanes = L::set64(lanes(0, 0, 0, 0xFFFF));
  // Two pixels a 128 bits, one channel a lane: the scalar steps of blend_copy.
  auto blend = [&](V s, V d) {
    if (m.tinted) s = div255<L>(L::mul16(s, tint));
    const V a = div255<L>(L::mul16(L::template shuffle16<kAlphaToAll>(s), mod_a));
    const V premultiplied = div255<L>(L::mul16(s, a));
    // Below 255 the colours are premultiplied; at 255 they stay.
    const V opaque = L::eq16(a, full);
    V colour = L::or_(L::and_(opaque, s), L::and_not(opaque, premultiplied));
    colour = L::or_(L::and_not(alpha_lanes, colour), L::and_(alpha_lanes, a));
    return L::add16(colour, div255<L>(L::mul16(L::sub16(full, a), d)));
  };
  int x = 0;
  for (; x + L::kPixels <= n; x += L::kPixels) {
    const V s = L::load(src + x);
    // Clear pixels leave the target as it is (their colour is premultiplied
    // to nothing and all of the target kept): most of a text's box and of
    // the sunlight's gaps.
    if (L::all(L::eq32(L::and_(s, alpha_bytes), zero))) continue;
    const V d = L::load(dst + x);
    V s_lo = L::unpack_lo8(s, zero), s_hi = L::unpack_hi8(s, zero);
    if (m.swap) {
      s_lo = L::template shuffle16<kSwapRedBlueLanes>(s_lo);
      s_hi = L::template shuffle16<kSwapRedBlueLanes>(s_hi);
    }
    L::store(dst + x, L::pack16(blend(s_lo, L::unpack_lo8(d, zero)), blend(s_hi, L::unpack_hi8(d, zero))));
  }
  return x;
}

/// Opaque runs at least this long go to swap_red_blue_row where the set's
/// own swap is slower; its call costs more than it saves on a few pixels.
constexpr int kSwapRowAtLeast = 32;

template <class L>
int plain_row(const std::uint32_t* src, std::uint32_t* dst, int n) {
  using V = typename L::V;
  const V zero = L::zero();
  const V full = L::set16(255);
  const V alpha_bytes = L::set32(0xFF000000u);
  const V alpha_lanes = L::set64(lanes(0, 0, 0, 0xFFFF));
  auto all_opaque = [&](V s) { return L::all(L::eq32(L::and_(s, alpha_bytes), alpha_bytes)); };
  // Per channel d + ((s - d) * a >> 8), rounded down, and alpha
  // a + (da * (255 - a) >> 8); an opaque pixel is copied, a clear one leaves
  // the target as it is. The source's red and blue are already swapped.
  auto blend = [&](V s, V d) {
    const V a = L::template shuffle16<kAlphaToAll>(s);
    // (s - d) * a does not fit 16 bits: the part above d and the part below apart.
    const V up = L::shr16_8(L::mul16(L::subs_u16(s, d), a));
    const V down = L::shr16_8(L::add16(L::mul16(L::subs_u16(d, s), a), full));
    const V colour = L::sub16(L::add16(d, up), down);
    const V alpha = L::add16(a, L::shr16_8(L::mul16(d, L::sub16(full, a))));
    const V mixed = L::or_(L::and_not(alpha_lanes, colour), L::and_(alpha_lanes, alpha));
    const V opaque = L::eq16(a, full), clear = L::eq16(a, zero);
    const V kept = L::or_(L::and_(clear, d), L::and_not(clear, mixed));
    return L::or_(L::and_(opaque, s), L::and_not(opaque, kept));
  };
  int x = 0;
  for (; x + L::kPixels <= n; x += L::kPixels) {
    const V s = L::load(src + x);
    if (L::all(L::eq32(L::and_(s, alpha_bytes), zero))) continue;
    if (all_opaque(s)) {
      // Opaque pixels, most of a scene's pictures: the run is copied, red and blue swapped.
      int end = x + L::kPixels;
      while (end + L::kPixels <= n && all_opaque(L::load(src + end))) end += L::kPixels;
      if (L::kLongRunsByRow && end - x >= kSwapRowAtLeast) {
        swap_red_blue_row(src + x, dst + x, end - x);
      } else {
        for (int q = x; q < end; q += L::kPixels) L::store(dst + q, L::swap_red_blue(L::load(src + q)));
      }
      x = end - L::kPixels;
      continue;
    }
    const V d = L::load(dst + x);
    const V s_lo = L::template shuffle16<kSwapRedBlueLanes>(L::unpack_lo8(s, zero));
    const V s_hi = L::template shuffle16<kSwapRedBlueLanes>(L::unpack_hi8(s, zero));
    L::store(dst + x, L::pack16(blend(s_lo, L::unpack_lo8(d, zero)), blend(s_hi, L::unpack_hi8(d, zero))));
  }
  return x;
}

template <class L>
int fill_row(std::uint32_t* row, int n, const FillBlend& f) {
  using V = typename L::V;
  const V zero = L::zero();
  const V keep = L::set16(f.keep);
  const V one = L::set16(1);
  // ARGB8888 lies in memory as B, G, R, A.
  const V add = L::set64(lanes(f.add_b, f.add_g, f.add_r, f.add_a));
  auto blend = [&](V channels) {
    const V t = L::add16(L::mul16(channels, keep), one);
    return L::add16(L::shr16_8(L::add16(t, L::shr16_8(t))), add);
  };
  int x = 0;
  for (; x + L::kPixels <= n; x += L::kPixels) {
    const V p = L::load(row + x);
    L::store(row + x, L::pack16(blend(L::unpack_lo8(p, zero)), blend(L::unpack_hi8(p, zero))));
  }
  return x;
}

/// A set's loops, then the narrower set's on what is left of the row.
template <class L, class Narrower = void>
struct Rows {
  static int mod(const std::uint32_t* src, std::uint32_t* dst, int n, const ModBlend& m) {
    const int x = mod_row<L>(src, dst, n, m);
    if constexpr (std::is_void_v<Narrower>) return x;
    else return x + Rows<Narrower>::mod(src + x, dst + x, n - x, m);
  }
  static int plain(const std::uint32_t* src, std::uint32_t* dst, int n) {
    const int x = plain_row<L>(src, dst, n);
    if constexpr (std::is_void_v<Narrower>) return x;
    else return x + Rows<Narrower>::plain(src + x, dst + x, n - x);
  }
  static int fill(std::uint32_t* row, int n, const FillBlend& f) {
    const int x = fill_row<L>(row, n, f);
    if constexpr (std::is_void_v<Narrower>) return x;
    else return x + Rows<Narrower>::fill(row + x, n - x, f);
  }
};

}  // namespace
}  // namespace engine

#endif

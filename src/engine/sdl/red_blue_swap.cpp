/*
 * Exchanges bytes 0 and 2 of each 32-bit pixel in a row. The first swap_red_blue_row call picks an
 * AVX2, SSSE3 or portable loop by what the CPU supports, and a static keeps that choice. The
 * vector loops leave their last few pixels to swap_tail, which is the whole portable version.
 */
#include "engine/sdl/red_blue_swap.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TIDES_X86_SHUFFLES 1
#endif

namespace engine {
namespace {

using SwapRow = void (*)(const std::uint32_t*, std::uint32_t*, int);

void swap_tail(const std::uint32_t* src, std::uint32_t* dst, int from, int n) {
  for (int x = from; x < n; ++x) {
    const std::uint32_t p = src[x];
    // 0x11223344 becomes 0x11003300 | 0x00440000 | 0x22, which is 0x11443322.
    dst[x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
  }
}

/// Compilers vectorise this where the target's baseline has a byte shuffle.
void swap_portable(const std::uint32_t* src, std::uint32_t* dst, int n) { swap_tail(src, dst, 0, n); }

#if defined(TIDES_X86_SHUFFLES)
// The target attribute allows these instructions without a build-wide flag, so call this only
// after the CPU check in best_swap.
__attribute__((target("ssse3"))) void swap_ssse3(const std::uint32_t* src, std::uint32_t* dst, int n) {
  const __m128i order = _mm_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
  int x = 0;
  for (; x + 4 <= n; x += 4) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_shuffle_epi8(p, order));
  }
  swap_tail(src, dst, x, n);
}

__attribute__((target("avx2"))) void swap_avx2(const std::uint32_t* src, std::uint32_t* dst, int n) {
  // The AVX2 shuffle works within each 16-byte half, so the indices repeat instead of running on
  // to 31.
  const __m256i order = _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15,  //
                                         2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
  int x = 0;
  for (; x + 8 <= n; x += 8) {
    const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + x), _mm256_shuffle_epi8(p, order));
  }
  // At most seven pixels remain here; one four-pixel step leaves swap_tail three at most.
  if (x + 4 <= n) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_shuffle_epi8(p, _mm256_castsi256_si128(order)));
    x += 4;
  }
  swap_tail(src, dst, x, n);
}
#endif

SwapRow best_swap() {
#if defined(TIDES_X86_SHUFFLES)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) return swap_avx2;
  if (__builtin_cpu_supports("ssse3")) return swap_ssse3;
#endif
  return swap_portable;
}

}  // namespace

void swap_red_blue_row(const std::uint32_t* src, std::uint32_t* dst, int n) {
  static const SwapRow swap = best_swap();
  swap(src, dst, n);
}

}  // namespace engine

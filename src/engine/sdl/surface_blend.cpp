#include "engine/sdl/surface_blend.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {
/// a * b / 255 for bytes, without a division (exact over the whole range), so the loop vectorises.
inline std::uint32_t mul255(std::uint32_t a, std::uint32_t b) {
  const std::uint32_t x = a * b + 1;
  return (x + (x >> 8)) >> 8;
}
}  // namespace

void blend_fill(SDL_Surface& s, const SDL_FRect& rect, SDL_Color c, const SDL_Rect& clip) {
  // As the software renderer queues a filled rect: each edge cut toward zero, at least 1 pixel.
  SDL_Rect r{static_cast<int>(rect.x), static_cast<int>(rect.y), std::max(static_cast<int>(rect.w), 1),
             std::max(static_cast<int>(rect.h), 1)};
  SDL_Rect area{};
  const SDL_Rect surface_rect{0, 0, s.w, s.h};
  SDL_Rect bounds{};
  if (!SDL_IntersectRect(&clip, &surface_rect, &bounds) || !SDL_IntersectRect(&r, &bounds, &area)) return;
  // Premultiplied colour, then dst = dst * (255 - a) / 255 + colour, per
  // channel; two channels at a time in the 16-bit halves of a word.
  const std::uint32_t a = c.a, inva = 255 - a;
  const std::uint32_t add_rb = (mul255(c.r, a) << 16) | mul255(c.b, a);
  const std::uint32_t add_ag = (a << 16) | mul255(c.g, a);
  auto scale = [inva](std::uint32_t pair) {  // both halves * inva / 255
    const std::uint32_t x = pair * inva + 0x00010001u;
    return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  };
  const int x_end = area.x + area.w;
  for (int y = area.y; y < area.y + area.h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch);
    int x = area.x;
#if defined(__SSE2__)
    // The same arithmetic four pixels at a time, one channel in each 16-bit
    // lane: the baseline x86-64 instruction set has no 32-bit lane multiply,
    // so the compiler leaves the loop below scalar.
    const __m128i zero = _mm_setzero_si128();
    const __m128i k = _mm_set1_epi16(static_cast<short>(inva));
    const __m128i one = _mm_set1_epi16(1);
    // ARGB8888 lies in memory as B, G, R, A.
    const __m128i add = _mm_setr_epi16(static_cast<short>(add_rb & 0xFF), static_cast<short>(add_ag & 0xFF),
                                       static_cast<short>(add_rb >> 16), static_cast<short>(a),
                                       static_cast<short>(add_rb & 0xFF), static_cast<short>(add_ag & 0xFF),
                                       static_cast<short>(add_rb >> 16), static_cast<short>(a));
    auto blend = [&](__m128i channels) {
      const __m128i t = _mm_add_epi16(_mm_mullo_epi16(channels, k), one);
      return _mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8), add);
    };
    for (; x + 4 <= x_end; x += 4) {
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
      const __m128i out = _mm_packus_epi16(blend(_mm_unpacklo_epi8(p, zero)), blend(_mm_unpackhi_epi8(p, zero)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), out);
    }
#endif
    for (; x < x_end; ++x) {
      const std::uint32_t p = row[x];
      const std::uint32_t rb = scale(p & 0x00FF00FFu) + add_rb;
      const std::uint32_t ag = scale((p >> 8) & 0x00FF00FFu) + add_ag;
      row[x] = (ag << 8) | rb;
    }
  }
}

}  // namespace engine

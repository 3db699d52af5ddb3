#include "engine/sdl/surface_blend.h"

#include <algorithm>
#include <cstdint>

#include "engine/sdl/red_blue_swap.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {
/// a * b / 255 for bytes, without a division (exact over the whole range), so the loop vectorises.
/// Row y of a 32-bit surface, from pixel x on.
inline std::uint32_t* row_of(SDL_Surface& s, int x, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s.pixels) + std::ptrdiff_t{y} * s.pitch) + x;
}
inline const std::uint32_t* row_of(const SDL_Surface& s, int x, int y) {
  return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s.pixels) + std::ptrdiff_t{y} * s.pitch) +
         x;
}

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
  if (a == 255) {
    // Nothing of the target shows through: the colour itself, opaque.
    const std::uint32_t opaque = 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    for (int y = area.y; y < area.y + area.h; ++y) {
      std::uint32_t* row = row_of(s, 0, y);
      std::fill(row + area.x, row + x_end, opaque);
    }
    return;
  }
  for (int y = area.y; y < area.y + area.h; ++y) {
    std::uint32_t* row = row_of(s, 0, y);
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

namespace {
/// x / 255 rounded down, for x up to 255 * 255, without a division.
inline std::uint32_t div255(std::uint32_t x) { return (x + (x >> 8) + 1) >> 8; }

/// A pixel with red and blue swapped: ABGR8888 to ARGB8888.
inline std::uint32_t swap_red_blue(std::uint32_t p) { return (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu); }
#if defined(__SSE2__)
/// Four pixels with red and blue swapped.
inline __m128i swap_red_blue(__m128i p) {
  const __m128i red = _mm_and_si128(_mm_slli_epi32(p, 16), _mm_set1_epi32(0x00FF0000));
  const __m128i blue = _mm_and_si128(_mm_srli_epi32(p, 16), _mm_set1_epi32(0x000000FF));
  return _mm_or_si128(_mm_and_si128(p, _mm_set1_epi32(static_cast<int>(0xFF00FF00u))), _mm_or_si128(red, blue));
}
/// Opaque runs at least this long go to swap_red_blue_row, whose call costs
/// more than it saves on a few pixels.
constexpr int kSwapRowAtLeast = 32;
#endif
}  // namespace

namespace {
/// The source cut to its surface, the target to the clip and the surface,
/// each cut moving the other as SDL's blit does: where the source's pixels
/// come from (top left) and the target's area; false when nothing is left.
bool cut_copy(const SDL_Surface& src, const SDL_Rect& from, const SDL_Surface& dst, SDL_Point at,
              const SDL_Rect& clip, SDL_Rect& s_rect, SDL_Rect& area) {
  const SDL_Rect src_bounds{0, 0, src.w, src.h};
  if (!SDL_IntersectRect(&from, &src_bounds, &s_rect)) return false;
  SDL_Rect d_rect{at.x + (s_rect.x - from.x), at.y + (s_rect.y - from.y), s_rect.w, s_rect.h};
  const SDL_Rect surface_rect{0, 0, dst.w, dst.h};
  SDL_Rect bounds{};
  if (!SDL_IntersectRect(&clip, &surface_rect, &bounds) || !SDL_IntersectRect(&d_rect, &bounds, &area)) return false;
  s_rect.x += area.x - d_rect.x;
  s_rect.y += area.y - d_rect.y;
  return true;
}
}  // namespace

void blend_copy(const SDL_Surface& src, const SDL_Rect& from, SDL_Surface& dst, SDL_Point at, SDL_Color mod,
                const SDL_Rect& clip) {
  SDL_Rect s_rect{}, area{};
  if (!cut_copy(src, from, dst, at, clip, s_rect, area)) return;

  const std::uint32_t alpha_mod = mod.a;
  // A colour mod of 255 leaves a channel as it is: white skips that step.
  const bool tinted = mod.r != 255 || mod.g != 255 || mod.b != 255;
  // ABGR8888 pictures have red and blue the other way round.
  const bool swap = src.format->format == SDL_PIXELFORMAT_ABGR8888;
  const int red_shift = swap ? 0 : 16, blue_shift = swap ? 16 : 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i one = _mm_set1_epi16(1);
  const __m128i full = _mm_set1_epi16(255);
  const __m128i mod16 = _mm_set1_epi16(static_cast<short>(alpha_mod));
  const __m128i alpha_bytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  // Lanes B, G, R, A of two pixels; the alpha lane is scaled by 255, which keeps it.
  const __m128i tint = _mm_setr_epi16(mod.b, mod.g, mod.r, 255, mod.b, mod.g, mod.r, 255);
  auto div255x = [&](__m128i x) { return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), one), 8); };
  // Two pixels, one channel a lane (B, G, R, A): the scalar steps below.
  auto blend2 = [&](__m128i s, __m128i d) {
    if (tinted) s = div255x(_mm_mullo_epi16(s, tint));
    // Each pixel's alpha into all four of its lanes, scaled by the mod.
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    a = div255x(_mm_mullo_epi16(a, mod16));
    // Colours times alpha (the alpha lane is left as it is, then set to a).
    const __m128i alpha_lanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    const __m128i premultiplied = div255x(_mm_mullo_epi16(s, a));
    // Below 255 the colours are premultiplied; at 255 they stay.
    const __m128i opaque = _mm_cmpeq_epi16(a, full);
    __m128i colour = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, premultiplied));
    colour = _mm_or_si128(_mm_andnot_si128(alpha_lanes, colour), _mm_and_si128(alpha_lanes, a));
    return _mm_add_epi16(colour, div255x(_mm_mullo_epi16(_mm_sub_epi16(full, a), d)));
  };
#endif
  for (int y = 0; y < area.h; ++y) {
    const std::uint32_t* s_row = row_of(src, s_rect.x, s_rect.y + y);
    std::uint32_t* d_row = row_of(dst, area.x, area.y + y);
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= area.w; x += 4) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s_row + x));
      // Four clear pixels leave the target as it is (their colour is
      // premultiplied to nothing and all of the target kept): most of a
      // text's box and of the sunlight's gaps.
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alpha_bytes), zero)) == 0xFFFF) continue;
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d_row + x));
      __m128i s_lo = _mm_unpacklo_epi8(s, zero), s_hi = _mm_unpackhi_epi8(s, zero);
      if (swap) {
        constexpr int kSwapRedBlue = _MM_SHUFFLE(3, 0, 1, 2);
        s_lo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s_lo, kSwapRedBlue), kSwapRedBlue);
        s_hi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s_hi, kSwapRedBlue), kSwapRedBlue);
      }
      const __m128i lo = blend2(s_lo, _mm_unpacklo_epi8(d, zero));
      const __m128i hi = blend2(s_hi, _mm_unpackhi_epi8(d, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d_row + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < area.w; ++x) {
      const std::uint32_t sp = s_row[x], dp = d_row[x];
      const std::uint32_t a = div255((sp >> 24) * alpha_mod);
      std::uint32_t sr = (sp >> red_shift) & 0xFF, sg = (sp >> 8) & 0xFF, sb = (sp >> blue_shift) & 0xFF;
      if (tinted) {
        sr = div255(sr * mod.r);
        sg = div255(sg * mod.g);
        sb = div255(sb * mod.b);
      }
      if (a < 255) {
        sr = div255(sr * a);
        sg = div255(sg * a);
        sb = div255(sb * a);
      }
      const std::uint32_t keep = 255 - a;
      const std::uint32_t dr = sr + div255(keep * ((dp >> 16) & 0xFF));
      const std::uint32_t dg = sg + div255(keep * ((dp >> 8) & 0xFF));
      const std::uint32_t db = sb + div255(keep * (dp & 0xFF));
      const std::uint32_t da = a + div255(keep * (dp >> 24));
      d_row[x] = (da << 24) | (dr << 16) | (dg << 8) | db;
    }
  }
}

void blend_copy_plain(const SDL_Surface& src, const SDL_Rect& from, SDL_Surface& dst, SDL_Point at,
                      const SDL_Rect& clip) {
  SDL_Rect s_rect{}, area{};
  if (!cut_copy(src, from, dst, at, clip, s_rect, area)) return;
  // Per channel d + ((s - d) * a >> 8), rounded down, and alpha
  // a + (da * (255 - a) >> 8); an opaque pixel is copied, a clear one leaves
  // the target as it is.
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(255);
  const __m128i alpha_bytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i alpha_lanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
  auto all_opaque = [&](__m128i alphas) { return _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, alpha_bytes)) == 0xFFFF; };
  // Two pixels, one channel a lane (B, G, R, A), the source's red and blue already swapped.
  auto blend2 = [&](__m128i s, __m128i d) {
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    // (s - d) * a does not fit 16 bits: the part above d and the part below apart.
    const __m128i up = _mm_srli_epi16(_mm_mullo_epi16(_mm_subs_epu16(s, d), a), 8);
    const __m128i down = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_subs_epu16(d, s), a), full), 8);
    const __m128i colour = _mm_sub_epi16(_mm_add_epi16(d, up), down);
    const __m128i alpha = _mm_add_epi16(a, _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(full, a)), 8));
    const __m128i mixed = _mm_or_si128(_mm_andnot_si128(alpha_lanes, colour), _mm_and_si128(alpha_lanes, alpha));
    const __m128i opaque = _mm_cmpeq_epi16(a, full), clear = _mm_cmpeq_epi16(a, zero);
    const __m128i kept = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, mixed));
    return _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, kept));
  };
#endif
  for (int y = 0; y < area.h; ++y) {
    const std::uint32_t* s_row = row_of(src, s_rect.x, s_rect.y + y);
    std::uint32_t* d_row = row_of(dst, area.x, area.y + y);
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= area.w; x += 4) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s_row + x));
      const __m128i alphas = _mm_and_si128(s, alpha_bytes);
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, zero)) == 0xFFFF) continue;
      if (all_opaque(alphas)) {
        // Opaque pixels, most of a scene's pictures: the run is copied, red and blue swapped.
        int end = x + 4;
        while (end + 4 <= area.w &&
               all_opaque(_mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s_row + end)), alpha_bytes)))
          end += 4;
        if (end - x >= kSwapRowAtLeast) {
          swap_red_blue_row(s_row + x, d_row + x, end - x);
        } else {
          for (int q = x; q < end; q += 4) {
            const __m128i run = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s_row + q));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d_row + q), swap_red_blue(run));
          }
        }
        x = end - 4;
        continue;
      }
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d_row + x));
      constexpr int kSwapRedBlue = _MM_SHUFFLE(3, 0, 1, 2);
      const __m128i s_lo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(_mm_unpacklo_epi8(s, zero), kSwapRedBlue), kSwapRedBlue);
      const __m128i s_hi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(_mm_unpackhi_epi8(s, zero), kSwapRedBlue), kSwapRedBlue);
      const __m128i lo = blend2(s_lo, _mm_unpacklo_epi8(d, zero));
      const __m128i hi = blend2(s_hi, _mm_unpackhi_epi8(d, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d_row + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < area.w; ++x) {
      const std::uint32_t sp = s_row[x];
      const int a = static_cast<int>(sp >> 24);
      if (a == 0) continue;
      const std::uint32_t swapped = swap_red_blue(sp);
      if (a == 255) {
        d_row[x] = swapped;
        continue;
      }
      const std::uint32_t dp = d_row[x];
      auto mix = [a](std::uint32_t over, std::uint32_t onto, int shift) {
        const int s = static_cast<int>((over >> shift) & 0xFF), d = static_cast<int>((onto >> shift) & 0xFF);
        return static_cast<std::uint32_t>(d + (((s - d) * a) >> 8)) << shift;
      };
      const std::uint32_t da = dp >> 24;
      const std::uint32_t out_a = static_cast<std::uint32_t>(a) + ((da * static_cast<std::uint32_t>(255 - a)) >> 8);
      d_row[x] = (out_a << 24) | mix(swapped, dp, 16) | mix(swapped, dp, 8) | mix(swapped, dp, 0);
    }
  }
}

void copy_pixels(const SDL_Surface& src, const SDL_Rect& from, SDL_Surface& dst, SDL_Point at, const SDL_Rect& clip) {
  SDL_Rect s_rect{}, area{};
  if (!cut_copy(src, from, dst, at, clip, s_rect, area)) return;
  const bool swap = src.format->format == SDL_PIXELFORMAT_ABGR8888;
  for (int y = 0; y < area.h; ++y) {
    const std::uint32_t* s_row = row_of(src, s_rect.x, s_rect.y + y);
    std::uint32_t* d_row = row_of(dst, area.x, area.y + y);
    if (swap) {
      swap_red_blue_row(s_row, d_row, area.w);
    } else {
      std::copy_n(s_row, area.w, d_row);
    }
  }
}

}  // namespace engine

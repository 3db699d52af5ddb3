#include "engine/sdl/surface_blend.h"

#include <algorithm>
#include <cstdint>

#include "engine/sdl/blend_rows.h"
#include "engine/sdl/red_blue_swap.h"

namespace engine {

namespace {
/// Row y of a 32-bit surface, from pixel x on.
inline std::uint32_t* row_of(SDL_Surface& s, int x, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s.pixels) + std::ptrdiff_t{y} * s.pitch) + x;
}
inline const std::uint32_t* row_of(const SDL_Surface& s, int x, int y) {
  return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s.pixels) + std::ptrdiff_t{y} * s.pitch) +
         x;
}

/// a * b / 255 for bytes, without a division (exact over the whole range).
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
  const FillBlend vector_fill{static_cast<std::uint16_t>(inva), static_cast<std::uint16_t>(add_rb & 0xFF),
                              static_cast<std::uint16_t>(add_ag & 0xFF), static_cast<std::uint16_t>(add_rb >> 16),
                              static_cast<std::uint16_t>(a)};
  const BlendRows* rows = best_blend_rows();
  for (int y = area.y; y < area.y + area.h; ++y) {
    std::uint32_t* row = row_of(s, 0, y);
    int x = area.x;
    if (rows) x += rows->fill(row + x, x_end - x, vector_fill);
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
  const ModBlend vector_mod{mod.r, mod.g, mod.b, mod.a, tinted, swap};
  const BlendRows* rows = best_blend_rows();
  for (int y = 0; y < area.h; ++y) {
    const std::uint32_t* s_row = row_of(src, s_rect.x, s_rect.y + y);
    std::uint32_t* d_row = row_of(dst, area.x, area.y + y);
    int x = rows ? rows->mod(s_row, d_row, area.w, vector_mod) : 0;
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
  const BlendRows* rows = best_blend_rows();
  for (int y = 0; y < area.h; ++y) {
    const std::uint32_t* s_row = row_of(src, s_rect.x, s_rect.y + y);
    std::uint32_t* d_row = row_of(dst, area.x, area.y + y);
    int x = rows ? rows->plain(s_row, d_row, area.w) : 0;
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

#include "engine/sdl/surface_blend.h"

#include <algorithm>
#include <cstdint>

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
  for (int y = area.y; y < area.y + area.h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch);
    for (int x = area.x; x < area.x + area.w; ++x) {
      const std::uint32_t p = row[x];
      const std::uint32_t rb = scale(p & 0x00FF00FFu) + add_rb;
      const std::uint32_t ag = scale((p >> 8) & 0x00FF00FFu) + add_ag;
      row[x] = (ag << 8) | rb;
    }
  }
}

}  // namespace engine

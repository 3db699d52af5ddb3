// Each vector width of the blends' inner loops gives the pixels of the whole
// blend. The whole blend runs the widest set this CPU has, and
// surface_blend_test holds it to SDL's own pixels; here every narrower set
// (what a CPU without the widest runs) is held to it.
#include "engine/sdl/blend_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/sdl/sdl_handles.h"
#include "engine/sdl/surface_blend.h"

namespace {

constexpr int kRow = 80;

/// Random pixels with clear and opaque ones among them, and an opaque run
/// long enough for the runs copied whole.
std::vector<std::uint32_t> random_row(std::mt19937& random) {
  std::vector<std::uint32_t> row(kRow);
  for (int x = 0; x < kRow; ++x) {
    std::uint32_t p = random();
    if (x % 5 == 0 || (x >= 20 && x < 58)) p |= 0xFF000000u;
    if (x % 7 == 0 || x < 9) p &= 0x00FFFFFFu;
    row[static_cast<std::size_t>(x)] = p;
  }
  return row;
}

/// A one-row surface over `pixels` (no copy).
engine::sdl::Surface row_surface(std::vector<std::uint32_t>& pixels, Uint32 format) {
  return engine::sdl::Surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), static_cast<int>(pixels.size()), 1, 32,
                                                                 static_cast<int>(pixels.size() * 4), format));
}

/// Runs `by_set` on `n` pixels from `start` and `whole` on the same, and
/// expects the set to do every whole vector's worth, give the whole blend's
/// pixels there, and leave the rest of the row alone.
template <class BySet, class Whole>
void expect_same_pixels(const engine::BlendRows& set, const std::string& what, BySet by_set, Whole whole) {
  std::mt19937 random(5);
  for (int start = 0; start < 4; ++start) {
    for (int n = 0; n <= kRow - 4; n += n < 40 ? 1 : 7) {
      std::vector<std::uint32_t> src = random_row(random), dst = random_row(random);
      std::vector<std::uint32_t> by_us = dst, want = dst;
      const int done = by_set(src.data() + start, by_us.data() + start, n);
      whole(src, want, start, n);
      ASSERT_EQ(done, n / 4 * 4) << set.isa << " " << what << ", " << n << " pixels";
      for (int x = 0; x < kRow; ++x) {
        const bool blended = x >= start && x < start + done;
        const std::uint32_t expected = blended ? want[static_cast<std::size_t>(x)] : dst[static_cast<std::size_t>(x)];
        ASSERT_EQ(by_us[static_cast<std::size_t>(x)], expected)
            << set.isa << " " << what << ", " << n << " pixels from " << start << ", at " << x;
      }
    }
  }
}

TEST(BlendRows, EverySetGivesTheWholeBlendsPixels) {
  if (engine::blend_row_sets().empty()) {
#if defined(__SSE2__)
    FAIL() << "the four-pixel set is built wherever SSE2 is";
#else
    GTEST_SKIP() << "no vector loops for this target: the scalar blend does it all";
#endif
  }
  const SDL_Color mods[] = {{255, 255, 255, 80}, {58, 42, 31, 255}, {153, 153, 153, 191}, {0, 0, 0, 85}};
  const SDL_Color fills[] = {{0, 0, 0, 140}, {250, 128, 7, 77}, {255, 255, 255, 1}};
  for (const engine::BlendRows* set : engine::blend_row_sets()) {
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888}) {
      for (const SDL_Color mod : mods) {
        const engine::ModBlend blend{mod.r, mod.g, mod.b, mod.a, mod.r != 255 || mod.g != 255 || mod.b != 255,
                                     format == SDL_PIXELFORMAT_ABGR8888};
        expect_same_pixels(
            *set, std::string("mod ") + SDL_GetPixelFormatName(format) + " alpha " + std::to_string(mod.a),
            [&](const std::uint32_t* s, std::uint32_t* d, int n) { return set->mod(s, d, n, blend); },
            [&](std::vector<std::uint32_t>& src, std::vector<std::uint32_t>& dst, int start, int n) {
              const engine::sdl::Surface from = row_surface(src, format);
              engine::sdl::Surface onto = row_surface(dst, SDL_PIXELFORMAT_ARGB8888);
              engine::blend_copy(*from, {start, 0, n, 1}, *onto, {start, 0}, mod, {0, 0, kRow, 1});
            });
      }
    }
    expect_same_pixels(
        *set, "plain", [&](const std::uint32_t* s, std::uint32_t* d, int n) { return set->plain(s, d, n); },
        [&](std::vector<std::uint32_t>& src, std::vector<std::uint32_t>& dst, int start, int n) {
          const engine::sdl::Surface from = row_surface(src, SDL_PIXELFORMAT_ABGR8888);
          engine::sdl::Surface onto = row_surface(dst, SDL_PIXELFORMAT_ARGB8888);
          engine::blend_copy_plain(*from, {start, 0, n, 1}, *onto, {start, 0}, {0, 0, kRow, 1});
        });
    for (const SDL_Color c : fills) {
      // As blend_fill hands it over: the colour premultiplied by its alpha.
      const auto times_alpha = [&](int v) { return static_cast<std::uint16_t>((v * c.a + 1 + ((v * c.a + 1) >> 8)) >> 8); };
      const engine::FillBlend blend{static_cast<std::uint16_t>(255 - c.a), times_alpha(c.b), times_alpha(c.g),
                                    times_alpha(c.r), c.a};
      expect_same_pixels(
          *set, "fill alpha " + std::to_string(c.a),
          [&](const std::uint32_t*, std::uint32_t* d, int n) { return set->fill(d, n, blend); },
          [&](std::vector<std::uint32_t>&, std::vector<std::uint32_t>& dst, int start, int n) {
            engine::sdl::Surface onto = row_surface(dst, SDL_PIXELFORMAT_ARGB8888);
            if (n > 0) {
              const SDL_FRect rect{static_cast<float>(start), 0, static_cast<float>(n), 1};
              engine::blend_fill(*onto, rect, c, {0, 0, kRow, 1});
            }
          });
    }
  }
}

}  // namespace

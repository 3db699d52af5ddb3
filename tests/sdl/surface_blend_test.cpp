#include "engine/sdl/surface_blend.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/sdl/sdl_handles.h"

namespace {

/// A 64x48 picture of random pixels, and a software renderer drawing on it.
struct Canvas {
  engine::sdl::Surface surface{SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888)};
  engine::sdl::RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
  explicit Canvas(unsigned seed) {
    std::mt19937 random(seed);
    auto* p = static_cast<std::uint32_t*>(surface->pixels);
    for (int i = 0; i < 64 * 48; ++i) p[i] = random();
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
  }
  std::vector<std::uint32_t> pixels() const {
    const auto* p = static_cast<const std::uint32_t*>(surface->pixels);
    return {p, p + 64 * 48};
  }
};

TEST(SurfaceBlend, GivesTheSamePixelsAsTheSoftwareRenderer) {
  struct Case {
    SDL_FRect rect;
    SDL_Color color;
    SDL_Rect clip;
  };
  const Case cases[] = {
      {{0, 0, 64, 48}, {0, 0, 0, 140}, {0, 0, 64, 48}},              // the dimmer
      {{3.7f, 2.2f, 20.6f, 9.9f}, {250, 128, 7, 77}, {0, 0, 64, 48}},  // fractions are cut as the renderer cuts them
      {{-5, -5, 30, 80}, {10, 200, 90, 255}, {0, 0, 64, 48}},         // over the edge
      {{10, 10, 40, 30}, {255, 255, 255, 1}, {16, 12, 20, 20}},       // clipped
      {{10, 10, 0.2f, 0.2f}, {33, 66, 99, 200}, {0, 0, 64, 48}},      // less than a pixel still fills one
  };
  unsigned seed = 1;
  for (const Case& c : cases) {
    Canvas by_sdl(seed), by_us(seed);
    ++seed;
    SDL_RenderSetClipRect(by_sdl.renderer.get(), &c.clip);
    SDL_SetRenderDrawColor(by_sdl.renderer.get(), c.color.r, c.color.g, c.color.b, c.color.a);
    SDL_RenderFillRectF(by_sdl.renderer.get(), &c.rect);
    SDL_RenderFlush(by_sdl.renderer.get());
    engine::blend_fill(*by_us.surface, c.rect, c.color, c.clip);
    EXPECT_EQ(by_us.pixels(), by_sdl.pixels()) << "rect " << c.rect.x << "," << c.rect.y << " alpha " << int(c.color.a);
  }
}

TEST(SurfaceBlend, EveryAlphaAndColourGivesTheRenderersPixels) {
  std::mt19937 random(7);
  for (int a = 1; a < 256; ++a) {
    const SDL_Color color{static_cast<Uint8>(random()), static_cast<Uint8>(random()), static_cast<Uint8>(random()),
                          static_cast<Uint8>(a)};
    const SDL_FRect rect{1, 1, 61, 45};  // rows of an odd length: four at a time, then the rest one by one
    const SDL_Rect clip{0, 0, 64, 48};
    Canvas by_sdl(static_cast<unsigned>(a)), by_us(static_cast<unsigned>(a));
    SDL_SetRenderDrawColor(by_sdl.renderer.get(), color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(by_sdl.renderer.get(), &rect);
    SDL_RenderFlush(by_sdl.renderer.get());
    engine::blend_fill(*by_us.surface, rect, color, clip);
    ASSERT_EQ(by_us.pixels(), by_sdl.pixels()) << "alpha " << a;
  }
}

}  // namespace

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

/// Random pixels, alpha included, in a w x h ARGB8888 surface.
engine::sdl::Surface random_picture(int w, int h, unsigned seed, Uint32 format) {
  engine::sdl::Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
  std::mt19937 random(seed);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      row[x] = random();
      // Some fully opaque and fully clear pixels too: each takes its own path.
      if (x % 7 == 0) row[x] |= 0xFF000000u;
      if (x % 11 == 0) row[x] &= 0x00FFFFFFu;
    }
  }
  return s;
}

TEST(SurfaceBlend, ACopyWithAnAlphaModGivesTheRenderersPixels) {
  struct Case {
    SDL_Rect from;
    SDL_Point at;
    SDL_Rect clip;
  };
  const Case cases[] = {
      {{0, 0, 40, 30}, {5, 6}, {0, 0, 64, 48}},      // inside
      {{3, 2, 37, 21}, {-9, 30}, {0, 0, 64, 48}},    // over two edges
      {{0, 0, 40, 30}, {10, 10}, {14, 12, 23, 17}},  // clipped
  };
  std::mt19937 random(11);
  for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888})
  for (const Case& c : cases) {
    for (int alpha = 0; alpha < 255; alpha += 2) {  // at 255 SDL takes another path, and so do we
      const unsigned seed = random();
      engine::sdl::Surface picture = random_picture(40, 30, seed, format);
      Canvas by_sdl(seed + 1), by_us(seed + 1);
      engine::sdl::Texture texture(SDL_CreateTextureFromSurface(by_sdl.renderer.get(), picture.get()));
      ASSERT_TRUE(texture);
      SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
      SDL_SetTextureAlphaMod(texture.get(), static_cast<Uint8>(alpha));
      SDL_RenderSetClipRect(by_sdl.renderer.get(), &c.clip);
      const SDL_Rect to{c.at.x, c.at.y, c.from.w, c.from.h};
      SDL_RenderCopy(by_sdl.renderer.get(), texture.get(), &c.from, &to);
      SDL_RenderFlush(by_sdl.renderer.get());
      engine::blend_copy(*picture, c.from, *by_us.surface, c.at, {255, 255, 255, static_cast<Uint8>(alpha)}, c.clip);
      ASSERT_EQ(by_us.pixels(), by_sdl.pixels())
          << SDL_GetPixelFormatName(format) << " at " << c.at.x << "," << c.at.y << " alpha " << alpha;
    }
  }
}

TEST(SurfaceBlend, ATintedCopyGivesTheRenderersPixels) {
  // Texts and greyed buttons: a colour mod, with any alpha mod up to full.
  const SDL_Color mods[] = {{59, 41, 31, 255}, {255, 247, 237, 255}, {153, 153, 153, 191}, {0, 0, 0, 84},
                            {255, 255, 255, 0}, {1, 254, 128, 254}, {200, 255, 255, 255}};
  std::mt19937 random(23);
  for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888})
  for (const SDL_Color mod : mods) {
    const unsigned seed = random();
    engine::sdl::Surface picture = random_picture(41, 30, seed, format);  // an odd width: a scalar tail
    // A clear band, as between a text's letters: its colours must not show.
    for (int y = 10; y < 16; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(picture->pixels) + y * picture->pitch);
      for (int x = 0; x < 41; ++x) row[x] &= 0x00FFFFFFu;
    }
    Canvas by_sdl(seed + 1), by_us(seed + 1);
    engine::sdl::Texture texture(SDL_CreateTextureFromSurface(by_sdl.renderer.get(), picture.get()));
    ASSERT_TRUE(texture);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture.get(), mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(texture.get(), mod.a);
    const SDL_Rect from{0, 0, 41, 30}, to{-3, 9, 41, 30}, clip{0, 0, 64, 48};
    SDL_RenderCopy(by_sdl.renderer.get(), texture.get(), &from, &to);
    SDL_RenderFlush(by_sdl.renderer.get());
    engine::blend_copy(*picture, from, *by_us.surface, {to.x, to.y}, mod, clip);
    ASSERT_EQ(by_us.pixels(), by_sdl.pixels()) << SDL_GetPixelFormatName(format) << " mod " << int(mod.r) << ","
                                               << int(mod.g) << "," << int(mod.b) << "," << int(mod.a);
  }
}

/// Where an unscaled copy of a 41x30 picture lands on the canvas.
struct CopyCase {
  SDL_Rect from;
  SDL_Point at;
  SDL_Rect clip;
};
constexpr CopyCase kCopyCases[] = {
    {{0, 0, 41, 30}, {5, 6}, {0, 0, 64, 48}},      // inside, an odd width: a scalar tail
    {{3, 2, 37, 21}, {-9, 30}, {0, 0, 64, 48}},    // over two edges
    {{0, 0, 41, 30}, {10, 10}, {14, 12, 23, 17}},  // clipped
};

/// What SDL's software renderer makes of an unscaled copy of `picture`
/// with `mode` onto the canvas of `canvas_seed`; empty if SDL failed.
std::vector<std::uint32_t> copied_by_sdl(SDL_Surface& picture, const CopyCase& c, unsigned canvas_seed,
                                         SDL_BlendMode mode) {
  Canvas canvas(canvas_seed);
  engine::sdl::Texture texture(SDL_CreateTextureFromSurface(canvas.renderer.get(), &picture));
  if (!texture) return {};
  SDL_SetTextureBlendMode(texture.get(), mode);
  SDL_RenderSetClipRect(canvas.renderer.get(), &c.clip);
  const SDL_Rect to{c.at.x, c.at.y, c.from.w, c.from.h};
  SDL_RenderCopy(canvas.renderer.get(), texture.get(), &c.from, &to);
  SDL_RenderFlush(canvas.renderer.get());
  return canvas.pixels();
}

TEST(SurfaceBlend, AnUntintedCopyOfARasterGivesTheRenderersPixels) {
  unsigned seed = 41;
  for (const CopyCase& c : kCopyCases) {
    engine::sdl::Surface picture = random_picture(41, 30, seed, SDL_PIXELFORMAT_ABGR8888);
    // An opaque band and a clear one, as most of a picture is: each four at a time.
    for (int y = 4; y < 16; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(picture->pixels) + y * picture->pitch);
      for (int x = 0; x < 41; ++x) row[x] = y < 10 ? row[x] | 0xFF000000u : row[x] & 0x00FFFFFFu;
    }
    const std::vector<std::uint32_t> by_sdl = copied_by_sdl(*picture, c, seed + 1, SDL_BLENDMODE_BLEND);
    ASSERT_FALSE(by_sdl.empty());
    Canvas by_us(seed + 1);
    seed += 2;
    engine::blend_copy_plain(*picture, c.from, *by_us.surface, c.at, c.clip);
    ASSERT_EQ(by_us.pixels(), by_sdl) << "at " << c.at.x << "," << c.at.y;
  }
}

TEST(SurfaceBlend, AnUnblendedCopyGivesTheRenderersPixels) {
  unsigned seed = 61;
  for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888}) {
    for (const CopyCase& c : kCopyCases) {
      const engine::sdl::Surface picture = random_picture(41, 30, seed, format);
      const std::vector<std::uint32_t> by_sdl = copied_by_sdl(*picture, c, seed + 1, SDL_BLENDMODE_NONE);
      ASSERT_FALSE(by_sdl.empty());
      Canvas by_us(seed + 1);
      seed += 2;
      engine::copy_pixels(*picture, c.from, *by_us.surface, c.at, c.clip);
      ASSERT_EQ(by_us.pixels(), by_sdl) << SDL_GetPixelFormatName(format) << " at " << c.at.x << "," << c.at.y;
    }
  }
}

}  // namespace

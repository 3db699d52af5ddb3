/*
 * Holds the scaled copy to SDL's own software renderer, pixel for pixel. Two canvases start from
 * the same random picture; SDL draws on one, blend_scaled_copy on the other, and the results must
 * be equal with no tolerance. One stretch cache serves all the cases of the first test, so kept
 * stretches are checked along with new ones. The second test covers copies that must be refused
 * with the canvas left untouched.
 */
#include "engine/sdl/scaled_blend.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/sdl/sdl_handles.h"

namespace {

constexpr int kW = 96, kH = 64;

/// A picture of random pixels, and a software renderer drawing on it.
struct Canvas {
  // Declared before the renderer that draws into it: members are destroyed in reverse order, so
  // the renderer goes while its surface still exists.
  engine::sdl::Surface surface{SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888)};
  engine::sdl::RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
  explicit Canvas(unsigned seed) {
    std::mt19937 random(seed);
    auto* p = static_cast<std::uint32_t*>(surface->pixels);
    for (int i = 0; i < kW * kH; ++i) p[i] = random();
  }
  std::vector<std::uint32_t> pixels() const {
    const auto* p = static_cast<const std::uint32_t*>(surface->pixels);
    // Copies the surface as one run of 96 * 64 values, which holds only while rows follow each
    // other without padding.
    return {p, p + kW * kH};
  }
};

/// Random pixels with some fully opaque and fully clear ones, as pictures have.
engine::sdl::Surface random_picture(int w, int h, unsigned seed, Uint32 format) {
  engine::sdl::Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
  std::mt19937 random(seed);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      row[x] = random();
      // Both formats used here keep alpha in the top byte, so one mask serves them. The clear rule
      // runs last and wins where both apply: at (0, 0) the pixel ends clear. As 0 divides by 7,
      // the whole first row and column are clear too.
      if ((x + y) % 5 == 0) row[x] |= 0xFF000000u;
      if ((x * y) % 7 == 0) row[x] &= 0x00FFFFFFu;
    }
  }
  return s;
}

struct Case {
  SDL_Rect from;
  SDL_Rect to;
  SDL_Rect clip;
  const char* what;
};

// A panel popping in draws its pictures a few percent smaller than their
// rasters; the rest are what else a scaled copy may meet.
const Case kCases[] = {
    {{0, 0, 50, 40}, {7, 5, 48, 39}, {0, 0, kW, kH}, "a few percent smaller"},
    {{0, 0, 50, 40}, {3, 2, 50, 37}, {0, 0, kW, kH}, "one side only"},
    {{4, 3, 30, 20}, {10, 12, 71, 45}, {0, 0, kW, kH}, "a part, enlarged"},
    {{0, 0, 50, 40}, {-9, 40, 45, 36}, {0, 0, kW, kH}, "over two edges of the picture"},
    {{0, 0, 50, 40}, {60, -4, 47, 38}, {0, 0, 80, 60}, "over an edge, clipped as well"},
    {{0, 0, 50, 40}, {20, 10, 13, 9}, {10, 5, 60, 50}, "much smaller, inside the clip"},
};

TEST(ScaledBlend, GivesTheSoftwareRenderersPixels) {
  const SDL_Color mods[] = {{255, 255, 255, 255}, {255, 255, 255, 191}, {59, 41, 31, 255},
                            {153, 153, 153, 100}, {255, 255, 255, 0},   {1, 254, 128, 254}};
  // A fixed seed makes each run draw the same pictures, so a failure can be repeated.
  std::mt19937 random(31);
  engine::StretchCache stretches(1 << 20);  // shared by every case, as a frame's copies share it
  std::uint64_t picture_id = 0;
  for (const Uint32 format : {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888}) {
    for (const Case& c : kCases) {
      for (const SDL_Color mod : mods) {
        for (const bool blended : {true, false}) {
          // Plain copying is tried only with the neutral colour, which leaves seven combinations
          // for each case and format: six blended and one copied.
          if (!blended && !(mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255)) continue;
          const unsigned seed = random();
          engine::sdl::Surface picture = random_picture(50, 40, seed, format);
          // A new id for each new picture, kept through its three frames. Reusing an id for other
          // pixels would let the shared cache confuse two pictures.
          ++picture_id;
          // Three frames: the stretch made, then kept, then taken from the cache.
          Canvas by_sdl(seed + 1), by_us(seed + 1);
          // Neither canvas is reset between frames, so a blended copy lands on the result of the
          // one before and a difference in an early frame would carry on.
          for (int frame = 0; frame < 3; ++frame) {
            engine::sdl::Texture texture(SDL_CreateTexture(by_sdl.renderer.get(), format, SDL_TEXTUREACCESS_STREAMING,
                                                           picture->w, picture->h));
            ASSERT_TRUE(texture);
            SDL_UpdateTexture(texture.get(), nullptr, picture->pixels, picture->pitch);
            SDL_SetTextureBlendMode(texture.get(), blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
            SDL_SetTextureColorMod(texture.get(), mod.r, mod.g, mod.b);
            SDL_SetTextureAlphaMod(texture.get(), mod.a);
            SDL_RenderSetClipRect(by_sdl.renderer.get(), &c.clip);
            SDL_RenderCopy(by_sdl.renderer.get(), texture.get(), &c.from, &c.to);
            // SDL queues render commands; without the flush the surface could be compared before
            // the copy had reached it.
            SDL_RenderFlush(by_sdl.renderer.get());
            // Called once before each copy, so the cache sees the three draws as three separate
            // frames.
            stretches.begin_frame();
            ASSERT_TRUE(engine::blend_scaled_copy({picture.get(), picture_id, c.from, c.to, mod, blended},
                                                  *by_us.surface, c.clip, stretches))
                << c.what;
            ASSERT_EQ(by_us.pixels(), by_sdl.pixels())
                << c.what << ", " << SDL_GetPixelFormatName(format) << ", mod " << int(mod.r) << "," << int(mod.g)
                << "," << int(mod.b) << "," << int(mod.a) << (blended ? ", blended" : ", copied") << ", frame "
                << frame;
          }
        }
      }
    }
  }
  // Equal pixels alone would not show that the cache was ever filled.
  EXPECT_GT(stretches.bytes_used(), 0u);
}

TEST(ScaledBlend, LeavesToSdlTheCopiesItCutsItself) {
  engine::sdl::Surface picture = random_picture(50, 40, 5, SDL_PIXELFORMAT_ABGR8888);
  Canvas canvas(6);
  // The first copy covers columns 10 to 57 but the clip starts at 20; the second reads columns 10
  // to 59 of a picture 50 wide. A refusal must come before any pixel is written, or SDL would
  // later draw over a half-done copy.
  const std::vector<std::uint32_t> before = canvas.pixels();
  engine::StretchCache stretches(1 << 20);
  const SDL_Color mod{200, 200, 200, 255};
  // The clip cuts it inside the picture: SDL moves the samples as it cuts.
  EXPECT_FALSE(engine::blend_scaled_copy({picture.get(), 1, {0, 0, 50, 40}, {10, 10, 48, 39}, mod, true},
                                         *canvas.surface, {20, 0, 40, kH}, stretches));
  // A source beyond the picture.
  EXPECT_FALSE(engine::blend_scaled_copy({picture.get(), 1, {10, 0, 50, 40}, {10, 10, 48, 39}, mod, true},
                                         *canvas.surface, {0, 0, kW, kH}, stretches));
  EXPECT_EQ(canvas.pixels(), before);
}

}  // namespace

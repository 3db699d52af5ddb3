/*
 * Checks how a window's drawing is chosen between GPU and software, and that software drawing
 * leaves the same pixels in a window as an offscreen rendering of the same list. The first two
 * tests call the chooser and the name parser directly. The fixture keeps one sprite catalog and
 * one scene for both renderers: a test presents the scene to its window, then mismatches() renders
 * it again offscreen at that size and compares.
 */
#include "engine/sdl/window_drawing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/sdl_renderer.h"
#include "sdl/dummy_video.h"
#include "sdl/render_test_support.h"

namespace {

using engine::GraphicsFacts;
using engine::WindowDrawing;

TEST(WindowDrawing, TheGpuDrawsUnlessOpenGlWouldRunOnTheCpu) {
  struct Case {
    const char* what;
    GraphicsFacts facts;
    WindowDrawing expected;
  };
  // Each software row changes one fact of the gpu row, so a failing row points at the fact that
  // was misjudged.
  const Case cases[] = {
      {"a GPU and a direct-rendering display", {false, true, true}, WindowDrawing::gpu},
      {"the driver told to draw in software", {true, true, true}, WindowDrawing::software},
      {"no GPU device", {false, false, true}, WindowDrawing::software},
      {"a display without direct rendering (Xvfb, remote X)", {false, true, false}, WindowDrawing::software},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::choose_window_drawing(c.facts), c.expected) << c.what;
}

TEST(WindowDrawing, NamesAreReadAndOthersRefused) {
  EXPECT_EQ(engine::parse_window_drawing("auto"), WindowDrawing::automatic);
  EXPECT_EQ(engine::parse_window_drawing("gpu"), WindowDrawing::gpu);
  EXPECT_EQ(engine::parse_window_drawing("software"), WindowDrawing::software);
  // Matching is exact: another case, a mere prefix such as "soft" or an empty name gives no value.
  for (const char* bad : {"", "GPU", "opengl", "soft"}) EXPECT_FALSE(engine::parse_window_drawing(bad)) << bad;
}

class SoftwareWindow : public render_test::DummyVideo {
 protected:
  /// Pictures that take every path of the software drawing: copied, scaled,
  /// tinted, turned, flat boxes and a dimmer over everything.
  static engine::DrawList scene() {
    engine::DrawList list;
    list.clear_color = {0.2f, 0.3f, 0.4f, 1};
    engine::DrawCommand backdrop = render_test::sprite("test/quadrants", 640, 360, 1280, 720);
    engine::DrawCommand scaled = render_test::sprite("test/quadrants", 300, 200, 333, 171);
    engine::DrawCommand tinted = render_test::sprite("test/quadrants", 900, 500, 200, 200);
    tinted.color = {0.5f, 1, 0.8f, 0.6f};
    engine::DrawCommand turned = render_test::sprite("test/quadrants", 640, 360, 150, 150);
    turned.angle_deg = 30;
    engine::DrawCommand box = render_test::solid({1, 1, 0, 1}, 200, 600, 300, 80);
    // At 0.4 alpha the black leaves about 60 % of each colour, so differences in the pictures
    // beneath it still show in the comparison.
    engine::DrawCommand dimmer = render_test::solid({0, 0, 0, 0.4f}, 640, 360, 1280, 720);
    list.commands = {backdrop, scaled, tinted, turned, box, dimmer};
    return list;
  }

  /// Pixels of what reached the window other than in an offscreen picture
  /// of the same list at the same size.
  int mismatches(SDL_Window* window, engine::SdlRenderer& drawn) {
    auto offscreen = engine::SdlRenderer::offscreen(drawn.surface()->w, drawn.surface()->h, catalog_);
    offscreen->present(scene());
    // SDL owns this surface and invalidates it when the window is resized, so it is fetched anew
    // on each call and not freed here.
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    engine::sdl::Surface argb(SDL_ConvertSurfaceFormat(shown, SDL_PIXELFORMAT_ARGB8888, 0));
    const SDL_Surface* expected = offscreen->surface();
    EXPECT_EQ(argb->w, expected->w);
    EXPECT_EQ(argb->h, expected->h);
    int wrong = 0;
    for (int y = 0; y < expected->h; ++y) {
      for (int x = 0; x < expected->w; ++x) {
        render_test::Rgba a = render_test::pixel(argb.get(), x, y), b = render_test::pixel(expected, x, y);
        a.a = b.a = 0;  // the window keeps no alpha
        // The count goes up only for a differing pixel: three wrong pixels report the first one's
        // place and return 3, rather than flooding the log.
        if (!(a == b) && wrong++ == 0) ADD_FAILURE() << x << "," << y << ": " << to_string(a) << " vs " << to_string(b);
      }
    }
    return wrong;
  }

  engine::SpriteCatalog catalog_{render_test::fixture_sprites()};
};

TEST_F(SoftwareWindow, ShowsTheOffscreenPicturesPixelsAndFollowsANewSize) {
  SDL_Window* window = SDL_CreateWindow("tides", 0, 0, 960, 540, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  {
    engine::SdlRenderer::Options options = engine::SdlRenderer::Options::offscreen();
    options.drawing = WindowDrawing::software;
    auto r = engine::SdlRenderer::for_window(window, catalog_, options);
    EXPECT_EQ(r->driver_name(), "software");
    ASSERT_NE(r->surface(), nullptr);
    r->present(scene());
    EXPECT_EQ(mismatches(window, *r), 0);

    // A new size gives the window new pixels: the drawing follows them.
    // (Larger: pictures made for a larger window would serve a smaller one.)
    SDL_SetWindowSize(window, 1280, 720);
    SDL_PumpEvents();
    r->present(scene());
    // mismatches() takes its size from this surface, so a width left at 960 has to stop the test
    // first.
    ASSERT_EQ(r->surface()->w, 1280);
    EXPECT_EQ(mismatches(window, *r), 0);
  }
  // The renderer went out of scope with the block above, before the window it draws to is
  // destroyed.
  SDL_DestroyWindow(window);
}

}  // namespace

/*
 * Checks how a 1280x720 frame is fitted into windows of other shapes, first as plain arithmetic
 * and then through a real renderer on the dummy video driver. Both tests walk the same table of
 * window sizes and probe points, and a shared helper compares the mapped points with the expected
 * ones, so a row added to the table is tested both ways. The second test also presents a red frame
 * and reads the window back to see that the bars are black.
 */
#include "engine/render/letterbox.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "sdl/dummy_video.h"
#include "sdl/render_test_support.h"
#include "engine/sdl/sdl_renderer.h"

namespace {

using engine::Vec2;

struct Probe {
  int x, y;                  ///< window point
  std::optional<Vec2> frame; ///< nullopt: on a bar
};

struct WindowCase {
  int w, h;
  std::vector<Probe> probes;
};

// 1920x1080 fills exactly at 1.5x; 1000x1000 is 0.78125x with 218.75 px bars
// above and below; 2560x1080 is 1.5x with 320 px bars left and right.
const WindowCase kCases[] = {
    {1920, 1080, {{0, 0, Vec2{0, 0}}, {960, 540, Vec2{640, 360}}, {1919, 1079, Vec2{1279.333f, 719.333f}},
                  {-1, 10, std::nullopt}, {1920, 10, std::nullopt}}},
    {1000, 1000, {{500, 500, Vec2{640, 360}}, {0, 219, Vec2{0, 0.32f}}, {500, 100, std::nullopt},
                  {500, 218, std::nullopt}, {500, 900, std::nullopt}, {999, 781, Vec2{1278.72f, 719.68f}}}},
    {2560, 1080, {{320, 0, Vec2{0, 0}}, {1280, 540, Vec2{640, 360}}, {100, 540, std::nullopt},
                  {2300, 540, std::nullopt}}},
};

// Takes the mapping as a function, so the arithmetic and the renderer answer to the same probes. A
// failed ASSERT leaves this helper but not the calling test, which goes on with its next step.
void expect_probes(const WindowCase& c, const std::function<std::optional<Vec2>(int, int)>& to_frame) {
  for (const Probe& p : c.probes) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << p.x << "," << p.y);
    const std::optional<Vec2> got = to_frame(p.x, p.y);
    ASSERT_EQ(got.has_value(), p.frame.has_value());
    // The assert above has shown that both sides agree, so an empty result here is a bar that was
    // expected.
    if (!got) continue;
    EXPECT_NEAR(got->x, p.frame->x, 0.01);
    EXPECT_NEAR(got->y, p.frame->y, 0.01);
  }
}

TEST(Letterbox, MapsWindowPointsToTheFrame) {
  for (const WindowCase& c : kCases) {
    const engine::Letterbox box = engine::Letterbox::fit(c.w, c.h);
    expect_probes(c, [&](int x, int y) { return box.to_frame(static_cast<float>(x), static_cast<float>(y)); });
    // And back again.
    const Vec2 corner = box.to_output({1280, 720});
    // The bars are equal on both sides, so the frame's far corner lies one bar short of the
    // window's edge. For 1000x1000 that is 720 * 0.78125 + 218.75 = 781.25, which is 1000 -
    // 218.75.
    EXPECT_NEAR(corner.x, static_cast<float>(c.w) - box.offset_x, 0.01);
    EXPECT_NEAR(corner.y, static_cast<float>(c.h) - box.offset_y, 0.01);
  }
}

using render_test::DummyVideo;

TEST_F(DummyVideo, WindowRendererLetterboxesAndMapsTheMouse) {
  const engine::SpriteCatalog catalog;
  for (const WindowCase& c : kCases) {
    SDL_Window* window = SDL_CreateWindow("tides", 0, 0, c.w, c.h, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
      testing::internal::CaptureStderr();  // the software fallback is announced
      auto r = engine::SdlRenderer::for_window(window, catalog);
      testing::internal::GetCapturedStderr();
      expect_probes(c, [&](int x, int y) { return r->window_to_frame(x, y); });

      engine::DrawList list;
      list.clear_color = {1, 0, 0, 1};
      r->present(list);
      // The frame is red and the bars black in what reached the window.
      SDL_Surface* shown = SDL_GetWindowSurface(window);
      ASSERT_NE(shown, nullptr);
      engine::sdl::Surface argb(SDL_ConvertSurfaceFormat(shown, SDL_PIXELFORMAT_ARGB8888, 0));
      ASSERT_NE(argb, nullptr);
      EXPECT_EQ(render_test::pixel(argb.get(), c.w / 2, c.h / 2), (render_test::Rgba{255, 0, 0, 255}));
      for (const Probe& p : c.probes) {
        // Probes such as x = -1 and x = 1920 lie outside the window and have no pixel to read. The
        // check covers x alone, so a bar probe in the table must keep its y inside the window.
        if (p.frame || p.x < 0 || p.x >= c.w) continue;
        EXPECT_EQ(render_test::pixel(argb.get(), p.x, p.y), (render_test::Rgba{0, 0, 0, 255}))
            << p.x << "," << p.y;
      }
    }
    // The window goes last: the block above has ended, so the renderer drawing to it is already
    // gone.
    SDL_DestroyWindow(window);
  }
}

}  // namespace

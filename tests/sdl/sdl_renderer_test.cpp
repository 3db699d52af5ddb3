/*
 * Draws small lists of commands into an offscreen renderer and samples single pixels of the
 * result. Commands use frame coordinates, 1280x720 with the origin at the top left, while samples
 * are taken in output pixels; the two agree only when the output has the frame's size. Most
 * samples lie well inside or outside an edge and are compared with a tolerance, so filtering does
 * not decide a test. Sprites come from the fixture folder or from PNG files written to a temp
 * folder, and the load counter shows when a cached raster was used again.
 */
#include "engine/sdl/sdl_renderer.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <memory>
#include <string>

#include "sdl/render_test_support.h"

namespace {

using engine::DrawCommand;
using engine::DrawList;
using engine::FillMethod;
using render_test::near;
using render_test::pixel;
using render_test::Rgba;
using render_test::solid;
using render_test::sprite;

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kYellow{255, 255, 0, 255};
// Grey is what the clear colour below gives, 0.2 * 255 = 51, so a grey sample means nothing was
// drawn there. Black marks the bars outside the frame.
constexpr Rgba kGrey{51, 51, 51, 255}, kBlack{0, 0, 0, 255}, kMagenta{255, 0, 255, 255};
constexpr engine::Color kClear{0.2f, 0.2f, 0.2f, 1};

class SdlRendererTest : public testing::Test {
 protected:
  std::unique_ptr<engine::SdlRenderer> make(int w = engine::kFrameWidth, int h = engine::kFrameHeight) {
    return engine::SdlRenderer::offscreen(w, h, catalog_);
  }
  void draw(engine::SdlRenderer& r, std::vector<DrawCommand> commands) {
    DrawList list;
    list.clear_color = kClear;
    list.commands = std::move(commands);
    r.present(list);
  }
  /// Pixel at a point of the picture given as fractions of a frame box.
  static Rgba at(const engine::SdlRenderer& r, float x, float y) {
    // Takes output pixels and drops the fraction. A test with a scaled output has to scale its own
    // sample points.
    return pixel(r.surface(), static_cast<int>(x), static_cast<int>(y));
  }

  engine::SpriteCatalog catalog_{render_test::fixture_sprites()};
};

/// An 8x4 PNG of one opaque colour at `file`, its folders made.
void write_flat_png(const std::filesystem::path& file, Rgba colour) {
  engine::sdl::Surface art(SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888));
  // ASSERT macros return from the function they stand in, so this helper must return void, and a
  // failure here does not stop the test that called it.
  ASSERT_TRUE(art);
  // The opacity is fixed at 255; the alpha of the colour passed in has no effect.
  SDL_FillRect(art.get(), nullptr, SDL_MapRGBA(art->format, colour.r, colour.g, colour.b, 255));
  std::filesystem::create_directories(file.parent_path());
  ASSERT_EQ(IMG_SavePNG(art.get(), file.string().c_str()), 0);
}

TEST_F(SdlRendererTest, SolidLandsOnItsPixelsAtAnyOutputSize) {
  struct Case {
    int out_w, out_h;
    float inside_x, inside_y;   ///< output pixel inside the box
    float outside_x, outside_y; ///< output pixel in the frame, outside the box
    float top_y;                ///< output row of the frame's top edge
  };
  // Box: 200x100 centred at frame (300, 200), i.e. x 200..400, y 150..250.
  const Case cases[] = {
      {1280, 720, 205, 155, 195, 155, 0},
      {640, 360, 102, 77, 98, 77, 0},      // half scale
      {1280, 1280, 205, 280 + 155, 205, 280 + 145, 280},  // bars above and below, 280 px each
  };
  for (const Case& c : cases) {
    // Each output size needs its own renderer. At 640x360 the blue box shrinks to x 100..200 and y
    // 75..125, so 102 is inside and 98 outside. At 1280x1280 the frame keeps its scale and starts
    // at row (1280 - 720) / 2 = 280.
    auto r = make(c.out_w, c.out_h);
    // The red box hangs over the frame's top edge, where a bar may be.
    draw(*r, {solid({0, 0, 1, 1}, 300, 200, 200, 100), solid({1, 0, 0, 1}, 640, 0, 100, 100)});
    SCOPED_TRACE(testing::Message() << c.out_w << "x" << c.out_h);
    EXPECT_TRUE(near(at(*r, c.inside_x, c.inside_y), kBlue)) << to_string(at(*r, c.inside_x, c.inside_y));
    EXPECT_TRUE(near(at(*r, c.outside_x, c.outside_y), kGrey)) << to_string(at(*r, c.outside_x, c.outside_y));
    const float center_x = static_cast<float>(c.out_w) / 2;
    // The red box is centred on frame row 0 and reaches 50 px above it. Two pixels below the
    // frame's edge it must show; two pixels above, where there is a bar, it must have been cut
    // off.
    EXPECT_TRUE(near(at(*r, center_x, c.top_y + 2), kRed));
    if (c.top_y > 0) {
      EXPECT_EQ(at(*r, center_x, c.top_y - 2), kBlack) << "drawn over the bar";
      EXPECT_EQ(at(*r, 10, 10), kBlack);
    }
  }
}

TEST_F(SdlRendererTest, SpriteFlipsAndTurns) {
  struct Case {
    const char* what;
    float w, h, angle;
    Rgba top_left, top_right, bottom_left, bottom_right;
  };
  // A negative width or height mirrors the picture. The last case fixes the order: mirrored first,
  // the rows are green red and yellow blue, and a clockwise quarter turn then gives yellow green
  // and blue red. Turning first would put red at the top left.
  const Case cases[] = {
      {"as drawn", 200, 200, 0, kRed, kGreen, kBlue, kYellow},
      {"short name too", 200, 200, 0, kRed, kGreen, kBlue, kYellow},
      {"flipped across", -200, 200, 0, kGreen, kRed, kYellow, kBlue},
      {"flipped upside down", 200, -200, 0, kBlue, kYellow, kRed, kGreen},
      {"flipped both ways", -200, -200, 0, kYellow, kBlue, kGreen, kRed},
      {"quarter turn clockwise", 200, 200, 90, kBlue, kRed, kYellow, kGreen},
      {"flipped then turned", -200, 200, 90, kYellow, kGreen, kBlue, kRed},
  };
  auto r = make();
  for (const Case& c : cases) {
    // The label itself selects the short name, so rewording that case would quietly drop the
    // check. Comparing through string_view compares the text, not the pointers.
    const char* name = std::string_view(c.what) == "short name too" ? "quadrants" : "test/quadrants";
    DrawCommand cmd = sprite(name, 640, 360, c.w, c.h);
    cmd.angle_deg = c.angle;
    draw(*r, {cmd});
    SCOPED_TRACE(c.what);
    // The box spans 540..740 by 260..460, so these four points are the centres of its quadrants.
    // The later sample at x 530 lies 10 px outside.
    EXPECT_TRUE(near(at(*r, 590, 310), c.top_left)) << to_string(at(*r, 590, 310));
    EXPECT_TRUE(near(at(*r, 690, 310), c.top_right)) << to_string(at(*r, 690, 310));
    EXPECT_TRUE(near(at(*r, 590, 410), c.bottom_left)) << to_string(at(*r, 590, 410));
    EXPECT_TRUE(near(at(*r, 690, 410), c.bottom_right)) << to_string(at(*r, 690, 410));
    EXPECT_TRUE(near(at(*r, 530, 360), kGrey)) << "outside the box";
  }
}

TEST_F(SdlRendererTest, FillsCutThePicture) {
  struct Case {
    const char* what;
    FillMethod method;
    float amount;
    int origin;
    float w;
    Rgba top_left, top_right, bottom_left, bottom_right;
  };
  // Origin 0 means left, bottom and bottom for the horizontal, vertical and radial fills; 1 is the
  // opposite side for the straight ones and 2 is the top for the radial one. Radial fills run
  // clockwise: a quarter from the bottom covers the bottom left, and three quarters from the top
  // leave only the top left empty. With a negative width the fill is mirrored along with the
  // picture.
  const Case cases[] = {
      {"horizontal half from the left", FillMethod::horizontal, 0.5f, 0, 200, kRed, kGrey, kBlue, kGrey},
      {"horizontal half from the right", FillMethod::horizontal, 0.5f, 1, 200, kGrey, kGreen, kGrey, kYellow},
      {"vertical half from the bottom", FillMethod::vertical, 0.5f, 0, 200, kGrey, kGrey, kBlue, kYellow},
      {"vertical half from the top", FillMethod::vertical, 0.5f, 1, 200, kRed, kGreen, kGrey, kGrey},
      {"flipped sprite flips its fill", FillMethod::horizontal, 0.5f, 0, -200, kGrey, kRed, kGrey, kBlue},
      {"radial quarter from the bottom", FillMethod::radial360, 0.25f, 0, 200, kGrey, kGrey, kBlue, kGrey},
      {"radial three quarters from the top", FillMethod::radial360, 0.75f, 2, 200, kGrey, kGreen, kBlue, kYellow},
      {"nothing left", FillMethod::horizontal, 0, 0, 200, kGrey, kGrey, kGrey, kGrey},
  };
  auto r = make();
  for (const Case& c : cases) {
    DrawCommand cmd = sprite("test/quadrants", 640, 360, c.w, 200);
    cmd.fill_method = c.method;
    cmd.fill_amount = c.amount;
    cmd.fill_origin = c.origin;
    draw(*r, {cmd});
    SCOPED_TRACE(c.what);
    // Samples sit inside each quadrant, away from the fill's edges and diagonals.
    EXPECT_TRUE(near(at(*r, 580, 330), c.top_left)) << to_string(at(*r, 580, 330));
    EXPECT_TRUE(near(at(*r, 700, 330), c.top_right)) << to_string(at(*r, 700, 330));
    EXPECT_TRUE(near(at(*r, 580, 390), c.bottom_left)) << to_string(at(*r, 580, 390));
    EXPECT_TRUE(near(at(*r, 700, 390), c.bottom_right)) << to_string(at(*r, 700, 390));
  }
  // A horizontal half fill ends at the box's middle column.
  DrawCommand half = sprite("test/quadrants", 640, 360, 200, 200);
  half.fill_method = FillMethod::horizontal;
  half.fill_amount = 0.5f;
  draw(*r, {half});
  // The box starts at 540 and half of 200 ends at 640. Sampling 2 px to either side leaves room
  // for a softened edge.
  EXPECT_TRUE(near(at(*r, 638, 330), kRed));
  EXPECT_TRUE(near(at(*r, 642, 330), kGrey));
}

TEST_F(SdlRendererTest, SolidsHonourFillAndTurn) {
  auto r = make();
  DrawCommand bar = solid({1, 0, 0, 1}, 640, 360, 200, 40);
  bar.fill_method = FillMethod::horizontal;
  bar.fill_amount = 0.25f;
  draw(*r, {bar});
  // A quarter of the 200 px bar reaches from 540 to 590, so 545 is filled and 595 is not.
  EXPECT_TRUE(near(at(*r, 545, 360), kRed));
  EXPECT_TRUE(near(at(*r, 595, 360), kGrey));

  DrawCommand turned = solid({1, 0, 0, 1}, 640, 360, 200, 40);
  turned.angle_deg = 90;
  draw(*r, {turned});
  // Turned, the bar covers x 620..660 and y 260..460. The first point was outside the flat bar and
  // is now inside; the second was inside and is now outside.
  EXPECT_TRUE(near(at(*r, 640, 280), kRed));
  EXPECT_TRUE(near(at(*r, 700, 360), kGrey));
}

TEST_F(SdlRendererTest, TintAlphaAndAspect) {
  auto r = make();
  DrawCommand tinted = sprite("white", 400, 360, 100, 100);
  tinted.color = {1, 0, 0, 0.5f};
  DrawCommand fitted = sprite("shapes/wide", 800, 360, 100, 100);  // 40x20 art in a square box
  // Scaled by 2.5 the art becomes 100x50, centred in the square at y 335..385. Rows 340 and 380
  // are therefore green and row 320 stays grey, while column 845 shows that the full width is
  // used.
  fitted.preserve_aspect = true;
  draw(*r, {tinted, fitted});
  // Half red over the 0.2 grey: 0.5*255 + 0.5*51.
  EXPECT_TRUE(near(at(*r, 400, 360), Rgba{153, 25, 25, 255}, 4)) << to_string(at(*r, 400, 360));
  EXPECT_TRUE(near(at(*r, 800, 340), kGreen));  // inside the 100x50 fitted box
  EXPECT_TRUE(near(at(*r, 800, 380), kGreen));
  EXPECT_TRUE(near(at(*r, 800, 320), kGrey));  // above it, still inside the square
  EXPECT_TRUE(near(at(*r, 845, 360), kGreen));
}

TEST_F(SdlRendererTest, MissingSpriteIsMagentaAndReportedOnce) {
  auto r = make();
  testing::internal::CaptureStderr();
  // The capture spans all three frames, so a message repeated on each frame would be found by the
  // second search below.
  for (int frame = 0; frame < 3; ++frame) draw(*r, {sprite("farm/no_such_thing", 640, 360, 100, 100)});
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(at(*r, 640, 360), kMagenta);
  const std::size_t first = log.find("farm/no_such_thing");
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_EQ(log.find("farm/no_such_thing", first + 1), std::string::npos) << log;
}

TEST_F(SdlRendererTest, SvgRasterisedPerSizeAndReusedNearIt) {
  auto r = make();
  // The counter adds up over the renderer's life and rasters stay cached between calls, so the
  // calls below depend on their order. Results are compared with the first count, not with a fixed
  // number.
  auto loads_after = [&](float size) {
    draw(*r, {sprite("test/quadrants", 640, 360, size, size)});
    return r->stats().sprite_loads;
  };
  const std::size_t first = loads_after(100);
  EXPECT_EQ(loads_after(100), first);        // same frame again: nothing new
  EXPECT_EQ(loads_after(95), first);         // a little smaller (a pop-in): the same raster serves
  EXPECT_EQ(loads_after(100.5f), first + 1);  // a little larger: rasterised again, in its bucket
  EXPECT_EQ(loads_after(104), first + 1);    // same bucket
  EXPECT_EQ(loads_after(400), first + 2);    // much larger: rasterised again, sharp
  EXPECT_EQ(loads_after(100), first + 2);    // the small one is still cached
  // These values fit rounding up to a step of 32: 100 / 32 = 3.1 gives 4 * 32 = 128, and 400 / 32
  // = 12.5 gives 13 * 32 = 416. Very small sizes stop at 32 and very large ones at 4096, which
  // bounds the size of a raster.
  EXPECT_EQ(engine::svg_raster_bucket(100), 128);
  EXPECT_EQ(engine::svg_raster_bucket(400), 416);
  EXPECT_EQ(engine::svg_raster_bucket(0.5f), 32);
  EXPECT_EQ(engine::svg_raster_bucket(1e6f), 4096);
}

TEST_F(SdlRendererTest, PngSpriteAndSavedPicture) {
  render_test::TempDir dir;
  // Written before the catalog is built over the folder. The extra folder level lets the sprite be
  // asked for as plain sky.
  write_flat_png(dir.path() / "sprites" / "farm" / "sky.png", Rgba{0, 128, 255, 255});
  const engine::SpriteCatalog catalog(dir.path() / "sprites");
  EXPECT_EQ(catalog.natural_size("sky"), (std::pair{8, 4}));
  auto r = engine::SdlRenderer::offscreen(640, 360, catalog);
  DrawList list;
  list.commands = {sprite("sky", 640, 360, 400, 200)};
  r->present(list);
  r->present(list);
  // Two frames with the same sprite must cost one load.
  EXPECT_EQ(r->stats().sprite_loads, 1u);

  const auto file = dir.path() / "frame.png";
  ASSERT_TRUE(r->save_png(file));
  engine::sdl::Surface saved(IMG_Load(file.string().c_str()));
  ASSERT_TRUE(saved);
  // The loader picks a format to suit the file, while the pixel helper reads ARGB8888 only.
  engine::sdl::Surface argb(SDL_ConvertSurfaceFormat(saved.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  ASSERT_EQ(argb->w, 640);
  // The output is half the frame's size, so the 400x200 box lands on x 220..420 and y 130..230:
  // its centre is at (320, 180), and (10, 10) is outside.
  EXPECT_TRUE(near(pixel(argb.get(), 320, 180), Rgba{0, 128, 255, 255}));
  EXPECT_EQ(pixel(argb.get(), 10, 10), kBlack);  // the draw list's default clear colour
}

TEST_F(SdlRendererTest, TheClearColourIsLeftOutOnlyUnderAnOpaqueBackdropCoveringTheFrame) {
  render_test::TempDir dir;
  constexpr Rgba kWater{0, 128, 255, 255};
  write_flat_png(dir.path() / "sprites" / "sea" / "water.png", kWater);
  const engine::SpriteCatalog catalog(dir.path() / "sprites");
  struct Case {
    const char* name;
    float center_x;  ///< of a 1280x720 backdrop
    float alpha;
    Rgba left_edge;  ///< the output's leftmost pixel
  };
  // Centred at 660 the backdrop covers frame columns 20 to 1300, so output column 0 must show the
  // clear grey. At half opacity the result is the mean of water and grey: (0 + 51) / 2 = 25, (128
  // + 51) / 2 = 89 and (255 + 51) / 2 = 153.
  const Case cases[] = {
      {"covering", 640, 1, kWater},
      {"10 px short of the left edge", 660, 1, kGrey},
      {"covering, half transparent", 640, 0.5f, Rgba{25, 89, 153, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = engine::SdlRenderer::offscreen(640, 360, catalog);
    DrawList list;
    list.clear_color = kClear;
    // The last frame shows the backdrop everywhere: what is not drawn over stays.
    list.commands = {sprite("water", 640, 360, 1280, 720)};
    r->present(list);
    list.commands[0] = sprite("water", c.center_x, 360, 1280, 720);
    list.commands[0].color.a = c.alpha;
    // If the clear were wrongly left out here, the water of the first frame would remain: at the
    // left edge in the second case, and under the blend in the third, giving plain water instead
    // of the mixture.
    r->present(list);
    EXPECT_TRUE(near(at(*r, 0, 180), c.left_edge, 2)) << to_string(at(*r, 0, 180));
    EXPECT_TRUE(near(at(*r, 320, 180), c.alpha == 1 ? kWater : c.left_edge, 2)) << to_string(at(*r, 320, 180));
  }
}

}  // namespace

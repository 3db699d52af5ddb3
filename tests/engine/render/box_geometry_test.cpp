/*
 * Checks the geometry used to draw filled, flipped and turned boxes. Fills and cuts are given in
 * box units, from (0, 0) at the top left to (1, 1) at the bottom right, with y down. A
 * BoxTransform carries such points to the screen, and place_copy turns a cut into source and
 * destination rectangles plus a pivot.
 */
#include "engine/render/box_geometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::FillMethod;
using engine::FillRect;
using engine::Vec2;

void expect_points(const std::vector<Vec2>& got, const std::vector<Vec2>& want, const char* what) {
  // A fatal failure leaves this helper before the loop could read past the end of the shorter
  // list.
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-4) << what << " point " << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-4) << what << " point " << i;
  }
}

TEST(BoxGeometry, LinearFillKeepsTheOriginSide) {
  struct Case {
    FillMethod method;
    float amount;
    int origin;
    FillRect kept;
  };
  // Origin 0 keeps the left or the bottom, origin 1 the right or the top. An amount above 1 counts
  // as full, and with no fill method the amount is ignored.
  const Case cases[] = {
      {FillMethod::horizontal, 0.25f, 0, {0, 0, 0.25f, 1}},
      {FillMethod::horizontal, 0.25f, 1, {0.75f, 0, 1, 1}},
      {FillMethod::vertical, 0.25f, 0, {0, 0.75f, 1, 1}},  // bottom, with y down
      {FillMethod::vertical, 0.25f, 1, {0, 0, 1, 0.25f}},
      {FillMethod::horizontal, 1.7f, 0, {0, 0, 1, 1}},
      {FillMethod::none, 0.1f, 0, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    const FillRect r = engine::linear_fill(c.method, c.amount, c.origin);
    EXPECT_FLOAT_EQ(r.x0, c.kept.x0);
    EXPECT_FLOAT_EQ(r.y0, c.kept.y0);
    EXPECT_FLOAT_EQ(r.x1, c.kept.x1);
    EXPECT_FLOAT_EQ(r.y1, c.kept.y1);
  }
  EXPECT_TRUE(engine::linear_fill(FillMethod::horizontal, 0, 0).empty());
}

TEST(BoxGeometry, RadialFanSweepsClockwiseFromTheOrigin) {
  // On screen (y down), clockwise from the bottom goes to the left.
  expect_points(engine::radial_fan(0.25f, 0), {{0.5f, 0.5f}, {0.5f, 1}, {0, 1}, {0, 0.5f}}, "quarter from bottom");
  // A fan lists the centre, the start on the origin's edge, the corners it passes and its end
  // point. Half a turn from the right passes the corners (1, 1) and (0, 1) and ends at the left
  // middle.
  expect_points(engine::radial_fan(0.5f, 1), {{0.5f, 0.5f}, {1, 0.5f}, {1, 1}, {0, 1}, {0, 0.5f}},
                "half from right");
  // An eighth of a turn ends exactly on the corner, which must be listed only once.
  expect_points(engine::radial_fan(0.125f, 2), {{0.5f, 0.5f}, {0.5f, 0}, {1, 0}}, "eighth from top");
  expect_points(engine::radial_fan(1, 3), {{0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0.5f}},
                "full from left");
  EXPECT_TRUE(engine::radial_fan(0, 0).empty());
}

TEST(BoxGeometry, TransformFlipsThenTurnsClockwise) {
  const engine::BoxTransform box{{100, 50}, 20, 10, 0};
  // The centre is (100, 50) and the size 20 x 10, so the corners lie 10 and 5 away from it.
  expect_points({box.map({0, 0}), box.map({1, 1})}, {{90, 45}, {110, 55}}, "plain");
  // A negative width means mirrored: the box's left corner lands on the right, at 110.
  const engine::BoxTransform flipped{{100, 50}, -20, 10, 0};
  expect_points({flipped.map({0, 0})}, {{110, 45}}, "flipped");
  const engine::BoxTransform turned{{100, 50}, 20, 10, 90};
  // Turning clockwise by 90 degrees moves the right edge's middle to the bottom.
  expect_points({turned.map({1, 0.5f})}, {{100, 60}}, "turned");
}

TEST(BoxGeometry, PlacedCopyMirrorsTheCutWhenFlipped) {
  const engine::BoxTransform box{{100, 100}, -80, 40, 30};
  const engine::CopyPlacement p = engine::place_copy(box, {0, 0, 0.5f, 1}, 64, 32);
  EXPECT_EQ(p.src_x, 0);
  EXPECT_EQ(p.src_w, 32);
  EXPECT_EQ(p.src_h, 32);
  EXPECT_TRUE(p.flip_h);
  EXPECT_FALSE(p.flip_v);
  // The picture's left half shows on the right when mirrored.
  EXPECT_FLOAT_EQ(p.dst_x, 100);
  // Before turning, the box spans x 60 to 140 and y 80 to 120. The mirrored half takes 100 to 140.
  EXPECT_FLOAT_EQ(p.dst_w, 40);
  EXPECT_FLOAT_EQ(p.dst_y, 80);
  // Turning happens about the whole box's centre, not the cut's.
  EXPECT_FLOAT_EQ(p.pivot_x, 0);
  // The pivot is relative to the destination's corner: the centre (100, 100) less (100, 80) gives
  // (0, 20).
  EXPECT_FLOAT_EQ(p.pivot_y, 20);
}

TEST(BoxGeometry, TexelForPixelOnlyAtTheTexturesSizeOnWholePixels) {
  struct Case {
    const char* what;
    float x, y, w, h;
    bool expected;
  };
  // An offset of 0.002 px still counts as whole and 0.1 px does not. Both sides must match the 64
  // x 32 texture, while the position may be negative.
  const Case cases[] = {
      {"same size on whole pixels", 10, 20, 64, 32, true},
      {"off screen to the left", -64, -3, 64, 32, true},
      {"a hair off a whole pixel", 10.002f, 19.998f, 64, 32, true},
      {"between pixels", 10.5f, 20, 64, 32, false},
      {"a tenth of a pixel off", 10, 20.1f, 64, 32, false},
      // A panel's 0.99 pop-in scale squeezes its full-size rasters.
      {"squeezed", 10, 20, 63.36f, 31.68f, false},
      {"stretched on one axis", 10, 20, 64, 33, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::copies_texel_for_pixel(c.x, c.y, c.w, c.h, 64, 32), c.expected) << c.what;
  EXPECT_FALSE(engine::copies_texel_for_pixel(0, 0, 0, 0, 0, 0)) << "an empty texture";
}

}  // namespace

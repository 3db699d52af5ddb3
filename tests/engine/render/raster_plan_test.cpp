/*
 * Checks the choice of raster size for an SVG drawn in a box, and the judgement of whether an
 * existing raster will do for a box of another size. Sizes are in pixels, and the natural size may
 * be unknown.
 */
#include "engine/render/raster_plan.h"

#include <gtest/gtest.h>

namespace {

using engine::plan_svg_raster;
using engine::RasterPlan;

TEST(RasterPlan, ABoxOfWholePixelsGetsItsOwnSizeAndOthersABucket) {
  struct Case {
    const char* what;
    std::optional<engine::ImageSize> natural;
    float w, h;
    RasterPlan plan;
  };
  // Whole-pixel boxes get their exact size, whatever the picture's aspect. Otherwise the width
  // goes up to a bucket and the height follows the picture, rounded up: 684.4 gives 704, and 704 *
  // 480 / 720 = 469.3 gives 470. A negative width counts by its size.
  const Case cases[] = {
      {"full screen", engine::ImageSize{1280, 720}, 1280, 720, {1280, 1280, 720}},
      {"a panel at its size", engine::ImageSize{720, 480}, 720, 480, {720, 720, 480}},
      {"the panel popping in at 95%", engine::ImageSize{720, 480}, 684.4f, 456.3f, {704, 704, 470}},
      {"flipped, the same", engine::ImageSize{720, 480}, -720, 480, {720, 720, 480}},
      {"a round button stretched into a sign: the squeezed side is averaged to the box",
       engine::ImageSize{88, 88}, 200, 44, {200, 200, 44}},
      {"a key a little flatter than its picture: exactly the box", engine::ImageSize{104, 76}, 104, 70, {104, 104, 70}},
      {"the same between whole pixels: not worth a squeeze", engine::ImageSize{104, 76}, 104.5f, 70.5f, {128, 128, 94}},
      {"no size in the file: square, bucketed", std::nullopt, 100, 50, {128, 128, 128}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RasterPlan p = plan_svg_raster(c.natural, c.w, c.h);
    EXPECT_EQ(p.bound, c.plan.bound);
    EXPECT_EQ(p.w, c.plan.w);
    EXPECT_EQ(p.h, c.plan.h);
  }
}

TEST(RasterPlan, TexelDensityJudgesWhatATextureOfAnotherSizeIsGoodFor) {
  // A 720-wide raster serves a 684-wide box sharply, stands in blurrily for
  // a 1000-wide one, and is too coarse for a 1600-wide one.
  EXPECT_TRUE(engine::texel_density(720, 480, 684, 456).sharp());
  // 720 texels over 1000 pixels is 0.72 per pixel: not sharp, but enough to stand in.
  EXPECT_FALSE(engine::texel_density(720, 480, 1000, 666).sharp());
  EXPECT_TRUE(engine::texel_density(720, 480, 1000, 666).stand_in());
  // Here only 0.45 texels are left per pixel.
  EXPECT_FALSE(engine::texel_density(720, 480, 1600, 1066).stand_in());
  // Sharpness has an upper limit too: this is 3.6 texels per pixel.
  EXPECT_FALSE(engine::texel_density(720, 480, 200, 133).sharp()) << "far too many texels";
}

}  // namespace

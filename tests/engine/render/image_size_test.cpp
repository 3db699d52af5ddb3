/*
 * Checks that an image's size can be read from its first part alone, without decoding the picture.
 * SVG sizes come from the root element's attributes, PNG sizes from fixed places in the header.
 * Input that gives no usable size yields nullopt.
 */
#include "engine/render/image_size.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using engine::ImageSize;

struct SvgCase {
  const char* what;
  std::string svg;
  std::optional<ImageSize> expected;
};

TEST(ImageSize, SvgSizeFromRootElement) {
  // Points grow by 96 / 72, so 72pt is 96 px. A missing side follows the view box's aspect: 200
  // wide at 100:50 is 100 high. Several texts end after the root's opening tag, which is enough.
  const SvgCase cases[] = {
      {"plain px", R"(<svg width="40" height="20"></svg>)", ImageSize{40, 20}},
      {"px units and prolog", R"(<?xml version="1.0"?><!-- made by hand --><svg width="40px" height = '20px'>)",
       ImageSize{40, 20}},
      {"points at 96 dpi", R"(<svg width="72pt" height="36pt">)", ImageSize{96, 48}},
      {"viewBox only", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 120 30">)", ImageSize{120, 30}},
      {"viewBox with commas", R"(<svg viewBox="-5,-5, 50 ,25">)", ImageSize{50, 25}},
      {"width from viewBox aspect", R"(<svg width="200" viewBox="0 0 100 50">)", ImageSize{200, 100}},
      {"height from viewBox aspect", R"(<svg height="10" viewBox="0 0 100 50">)", ImageSize{20, 10}},
      {"percent falls back to viewBox", R"(<svg width="100%" height="100%" viewBox="0 0 64 48">)",
       ImageSize{64, 48}},
      {"doctype and prefix", R"(<!DOCTYPE svg><svg:svg width="8" height="9"/>)", ImageSize{8, 9}},
      {"attribute names are whole", R"(<svg stroke-width="3" data-height="7" width="5" height="6">)",
       ImageSize{5, 6}},
      {"no size at all", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect/></svg>)", std::nullopt},
      {"not an svg", R"(<html width="40" height="20">)", std::nullopt},
      {"zero viewBox", R"(<svg viewBox="0 0 0 10">)", std::nullopt},
  };
  for (const SvgCase& c : cases) EXPECT_EQ(engine::svg_size_from_text(c.svg), c.expected) << c.what;
}

TEST(ImageSize, PngSizeFromHeader) {
  // The length is explicit because the text holds zero bytes. Its last eight bytes are width and
  // height, high byte first: 0x012c is 300.
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x2c\0\0\0\x07", 24);
  EXPECT_EQ(engine::png_size_from_bytes(png), (ImageSize{300, 7}));
  // Twenty bytes end after the width, so the height is missing.
  EXPECT_EQ(engine::png_size_from_bytes(png.substr(0, 20)), std::nullopt);
  png[1] = 'X';
  EXPECT_EQ(engine::png_size_from_bytes(png), std::nullopt);
}

}  // namespace

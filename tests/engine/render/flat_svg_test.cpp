/*
 * Checks which SVG texts are recognised as one plain colour over the whole view, and which colour
 * comes back. Each case wraps a body in a root element and expects either a colour with channels
 * from 0 to 1 or nothing. What might draw anything other than a full, even box must give nothing.
 */
#include "engine/render/flat_svg.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using engine::Color;

// The root attributes are passed in so that a case can leave out the size or add an attribute of
// its own.
std::string svg(const std::string& root_attributes, const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + root_attributes + ">" + body + "</svg>";
}

TEST(FlatSvg, OnlyOnePlainRectangleOverTheWholeViewIsAFlatBox) {
  struct Case {
    const char* what;
    std::string text;
    std::optional<Color> colour;
  };
  const std::string box = R"(width="64" height="64" viewBox="0 0 64 64")";
  // A missing fill is black, #fff is short for #ffffff, and either kind of opacity ends up in
  // alpha. Covering is judged against the view box, so a rectangle at (10, 20) fits a view that
  // starts there. The cut text stops inside the root's viewBox value, before the tag closes. Texts
  // that contain a bracket followed by a quote need the R"x( form, as the plain raw string would
  // end there.
  const Case cases[] = {
      {"dimmer", svg(box, R"(<rect x="0" y="0" width="64" height="64" fill="#000000" fill-opacity="0.55"/>)"),
       Color{0, 0, 0, 0.55f}},
      {"short colour and whole opacity", svg(box, R"(<rect width="64" height="64" fill="#fff" opacity="0.5"/>)"),
       Color{1, 1, 1, 0.5f}},
      {"percent sizes, no fill is black", svg(box, R"(<rect width="100%" height="100%"/>)"), Color{0, 0, 0, 1}},
      {"a view box that does not start at 0",
       svg(R"(viewBox="10 20 30 40")", R"(<rect x="10" y="20" width="30" height="40" fill="#336699"/>)"),
       Color{0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1}},
      {"prolog and comments",
       "<?xml version=\"1.0\"?><!-- a dimmer -->" + svg(box, R"(<!-- the box --><rect width="64" height="64"/>)"),
       Color{0, 0, 0, 1}},
      {"a closed element", svg(box, R"(<rect width="64" height="64" fill="#ff0000"></rect>)"), Color{1, 0, 0, 1}},
      {"leaves a strip uncovered", svg(box, R"(<rect width="63" height="64"/>)"), std::nullopt},
      {"shifted", svg(box, R"(<rect x="1" width="64" height="64"/>)"), std::nullopt},
      {"rounded corners", svg(box, R"(<rect width="64" height="64" rx="8"/>)"), std::nullopt},
      {"a stroke", svg(box, R"(<rect width="64" height="64" stroke="#000"/>)"), std::nullopt},
      {"a gradient", svg(box, R"x(<rect width="64" height="64" fill="url(#g)"/>)x"), std::nullopt},
      {"a second shape", svg(box, R"(<rect width="64" height="64"/><circle r="3"/>)"), std::nullopt},
      {"a group", svg(box, R"(<g><rect width="64" height="64"/></g>)"), std::nullopt},
      {"a transform", svg(box, R"x(<rect width="64" height="64" transform="rotate(3)"/>)x"), std::nullopt},
      {"aspect rule on the root", svg(box + R"( preserveAspectRatio="none")", R"(<rect width="64" height="64"/>)"),
       std::nullopt},
      {"no size at all", svg("", R"(<rect width="64" height="64"/>)"), std::nullopt},
      {"bad opacity", svg(box, R"(<rect width="64" height="64" opacity="2"/>)"), std::nullopt},
      {"not markup", "a picture", std::nullopt},
      {"cut short", svg(box, R"(<rect width="64" height="64")").substr(0, 80), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto got = engine::flat_svg_color(c.text);
    // Must be fatal, since the lines below read both optionals.
    ASSERT_EQ(got.has_value(), c.colour.has_value());
    // Nothing was expected and nothing came back, so there are no channels to compare.
    if (!got) continue;
    EXPECT_NEAR(got->r, c.colour->r, 1e-6);
    EXPECT_NEAR(got->g, c.colour->g, 1e-6);
    EXPECT_NEAR(got->b, c.colour->b, 1e-6);
    EXPECT_NEAR(got->a, c.colour->a, 1e-6);
  }
}

}  // namespace

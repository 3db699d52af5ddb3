#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/font_locator.h"
#include "sdl/render_test_support.h"
#include "engine/sdl/sdl_renderer.h"

namespace {

using engine::DrawCommand;
using engine::DrawList;
using engine::TextAlign;
using render_test::pixel;
using render_test::Rgba;
using render_test::text;

/// Bounds of everything that differs from the clear colour.
struct Ink {
  int min_x = 1 << 20, min_y = 1 << 20, max_x = -1, max_y = -1;
  int pixels = 0;
  bool empty() const { return pixels == 0; }
  int width() const { return max_x - min_x + 1; }
  int height() const { return max_y - min_y + 1; }
  float center_x() const { return static_cast<float>(min_x + max_x) / 2; }
  float center_y() const { return static_cast<float>(min_y + max_y) / 2; }
};

Ink ink(const SDL_Surface* s, Rgba background = {0, 0, 0, 255}) {
  Ink k;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const Rgba p = pixel(s, x, y);
      if (render_test::near(p, background, 40)) continue;
      ++k.pixels;
      k.min_x = std::min(k.min_x, x);
      k.max_x = std::max(k.max_x, x);
      k.min_y = std::min(k.min_y, y);
      k.max_y = std::max(k.max_y, y);
    }
  return k;
}

class TextRenderTest : public testing::Test {
 protected:
  Ink draw(std::vector<DrawCommand> commands, int w = engine::kFrameWidth, int h = engine::kFrameHeight) {
    if (!renderer_ || renderer_->surface()->w != w) renderer_ = engine::SdlRenderer::offscreen(w, h, catalog_);
    DrawList list;
    list.commands = std::move(commands);
    renderer_->present(list);
    return ink(renderer_->surface());
  }

  /// As in a window: frames follow each other, pictures made by workers.
  void use_workers() {
    engine::SdlRenderer::Options options;
    options.raster_threads = 1;
    renderer_ = engine::SdlRenderer::offscreen(engine::kFrameWidth, engine::kFrameHeight, catalog_, options);
  }

  engine::SpriteCatalog catalog_;
  std::unique_ptr<engine::SdlRenderer> renderer_;
};

TEST(FontLocator, FindsAKoreanFace) {
  for (bool bold : {false, true}) {
    const auto font = engine::find_hangul_font(bold);
    ASSERT_TRUE(font) << "no font covering Korean on this machine (fonts-nanum)";
    EXPECT_TRUE(std::filesystem::exists(font->path));
    EXPECT_NE(font->family.find("Nanum"), std::string::npos) << font->family;
    EXPECT_EQ(font->bold, bold) << font->path;
  }
}

TEST_F(TextRenderTest, KoreanGlyphsAreDrawn) {
  const Ink sentence = draw({text("바다의 조개 Thirty Tides", 640, 360, 800, 100)});
  ASSERT_FALSE(sentence.empty());
  EXPECT_GT(sentence.pixels, 500);
  EXPECT_LE(sentence.width(), 800);

  // A face without Hangul would draw the same missing-glyph box for both.
  draw({text("가", 640, 360, 200, 100)});
  engine::sdl::Surface ga(SDL_DuplicateSurface(renderer_->surface()));
  draw({text("복", 640, 360, 200, 100)});
  int differing = 0;
  for (int y = 300; y < 420; ++y)
    for (int x = 580; x < 700; ++x) differing += !(pixel(ga.get(), x, y) == pixel(renderer_->surface(), x, y));
  EXPECT_GT(differing, 30);
}

TEST_F(TextRenderTest, AlignedInTheBoxAndCentredVertically) {
  struct Case {
    TextAlign align;
    float expected_left;   ///< < 0: not checked
    float expected_right;
  };
  // Box 600 wide centred at x 640: 340..940.
  const Case cases[] = {{TextAlign::left, 340, -1}, {TextAlign::right, -1, 940}, {TextAlign::center, -1, -1}};
  for (const Case& c : cases) {
    DrawCommand cmd = text("HHHH HHHH", 640, 300, 600, 200);
    cmd.font_size = 40;
    cmd.align = c.align;
    const Ink k = draw({cmd});
    SCOPED_TRACE(static_cast<int>(c.align));
    ASSERT_FALSE(k.empty());
    if (c.expected_left >= 0) {
      EXPECT_NEAR(k.min_x, c.expected_left, 6);
    }
    if (c.expected_right >= 0) {
      EXPECT_NEAR(k.max_x, c.expected_right, 6);
    }
    if (c.align == TextAlign::center) {
      EXPECT_NEAR(k.center_x(), 640, 3);
    }
    EXPECT_NEAR(k.center_y(), 300, 6);  // capitals sit a little above the line's middle
  }
}

// A text set at the top of its box starts at the box's top edge whatever its
// length, so a line typed out grows downwards and never moves.
TEST_F(TextRenderTest, FromTopStartsAtTheBoxTopWhateverTheLineCount) {
  // Box 200 high centred at y 300: 200..400.
  for (const char* line : {"HHHH", "HHHH\nHHHH\nHHHH"}) {
    DrawCommand cmd = text(line, 640, 300, 600, 200);
    cmd.font_size = 40;
    cmd.from_top = true;
    const Ink k = draw({cmd});
    SCOPED_TRACE(line);
    ASSERT_FALSE(k.empty());
    EXPECT_NEAR(k.min_y, 200, 12);  // the line's ascent leaves a little room above the capitals
  }
}

TEST_F(TextRenderTest, WrapsToTheBoxAndHonoursNewlines) {
  DrawCommand one_line = text("tides tides tides tides", 640, 360, 1000, 400);
  DrawCommand wrapped = one_line;
  wrapped.width = 70;
  DrawCommand broken = one_line;
  broken.text = "tides\ntides";

  const Ink line = draw({one_line});
  const Ink narrow = draw({wrapped});
  const Ink two = draw({broken});
  ASSERT_FALSE(line.empty());
  EXPECT_LE(narrow.width(), 70);
  EXPECT_GT(narrow.height(), 3 * line.height());  // four lines of one word
  EXPECT_GT(two.height(), line.height() * 3 / 2);
  EXPECT_LT(two.width(), line.width() / 3);
}

TEST_F(TextRenderTest, FontSizeFollowsTheOutputScale) {
  DrawCommand cmd = text("HHHH", 640, 360, 600, 200);
  cmd.font_size = 48;
  const Ink full = draw({cmd});
  const Ink half = draw({cmd}, 640, 360);
  EXPECT_NEAR(half.height() * 2, full.height(), 3);
  EXPECT_NEAR(half.center_x() * 2, full.center_x(), 3);
}

TEST_F(TextRenderTest, OutlineIsDrawnBehindInItsColour) {
  DrawCommand cmd = text("조개", 640, 360, 600, 200);
  cmd.font_size = 64;
  cmd.bold = true;
  cmd.outline = {1, 0, 0, 1};
  draw({cmd});
  int red = 0, white = 0;
  const SDL_Surface* s = renderer_->surface();
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const Rgba p = pixel(s, x, y);
      red += p.r > 200 && p.g < 60;
      white += p.r > 230 && p.g > 230 && p.b > 230;
    }
  EXPECT_GT(red, 200);
  EXPECT_GT(white, 200);  // the fill stays on top of the outline
}

TEST_F(TextRenderTest, RenderedOnceWhileUnchanged) {
  DrawCommand cmd = text("점수 1200", 640, 360, 600, 200);
  draw({cmd});
  const std::size_t first = renderer_->stats().text_renders;
  EXPECT_EQ(first, 1u);
  draw({cmd, cmd});
  cmd.color = {1, 1, 0, 0.5f};  // colours are tints, not new renderings
  draw({cmd});
  EXPECT_EQ(renderer_->stats().text_renders, first);
  cmd.text = "점수 1300";
  draw({cmd});
  EXPECT_EQ(renderer_->stats().text_renders, first + 1);
  cmd.color.a = 0;
  EXPECT_TRUE(draw({cmd}).empty());
}

TEST_F(TextRenderTest, AWrapWidthItFitsMakesTheSameTextOnce) {
  // A panel popping in widens its boxes a pixel a frame.
  DrawCommand cmd = text("tides tides", 640, 360, 600, 200);
  const Ink wide = draw({cmd});
  for (const float width : {601.0f, 580.0f, 400.0f}) {
    cmd.width = width;
    const Ink same = draw({cmd});
    EXPECT_EQ(same.width(), wide.width());
    EXPECT_EQ(same.height(), wide.height());
  }
  EXPECT_EQ(renderer_->stats().text_renders, 1u);
  cmd.width = 70;  // too narrow: two lines, another rendering
  const Ink narrow = draw({cmd});
  EXPECT_GT(narrow.height(), wide.height() * 3 / 2);
  EXPECT_EQ(renderer_->stats().text_renders, 2u);
}

TEST_F(TextRenderTest, APanelPoppingInDrawsItsTextsScaledUntilASizeHolds) {
  use_workers();
  DrawCommand cmd = text("바다 속 조개", 640, 360, 600, 200);
  cmd.font_size = 40;
  const Ink resting = draw({cmd});
  ASSERT_EQ(renderer_->stats().text_renders, 1u);
  // Sizes a pop-in passes through: each is drawn from the resting text,
  // scaled, and the words keep their place.
  for (const float size : {37.0f, 38.0f, 39.0f}) {
    cmd.font_size = size;
    const Ink popping = draw({cmd});
    EXPECT_NEAR(popping.width(), resting.width() * size / 40, 3) << size;
    EXPECT_NEAR(popping.center_x(), resting.center_x(), 2) << size;
    EXPECT_NEAR(popping.center_y(), resting.center_y(), 2) << size;
  }
  EXPECT_EQ(renderer_->stats().text_renders, 1u);
  // A size that holds is made after its second frame and drawn as itself.
  cmd.font_size = 38;
  draw({cmd});
  draw({cmd});
  EXPECT_EQ(renderer_->stats().text_renders, 2u);
  const Ink settled = draw({cmd});
  EXPECT_EQ(renderer_->stats().text_renders, 2u);
  EXPECT_NEAR(settled.width(), resting.width() * 38 / 40, 3);
  // Too far from any size made, or in another look: rendered at once.
  cmd.font_size = 30;
  draw({cmd});
  EXPECT_EQ(renderer_->stats().text_renders, 3u);
  cmd.bold = true;
  draw({cmd});
  EXPECT_EQ(renderer_->stats().text_renders, 4u);
}

TEST_F(TextRenderTest, AScenesTextsMadeAheadOutlastTextsThatChangeByTheFrame) {
  engine::SdlRenderer::Options options;
  options.raster_threads = 1;
  options.text_cache_bytes = 256 << 10;
  renderer_ = engine::SdlRenderer::offscreen(engine::kFrameWidth, engine::kFrameHeight, catalog_, options);
  const DrawCommand label = text("Choose a catch to farm", 640, 200, 800, 100);
  DrawCommand typed = text("", 640, 500, 1200, 100);
  DrawList everything;
  everything.commands = {label, typed};
  renderer_->prefetch(everything);
  for (int i = 0; i < 5; ++i) draw({typed});  // the label is made ahead, unseen
  ASSERT_EQ(renderer_->stats().text_renders, 1u);
  // A line typed out a letter at a time: far more than the budget.
  const std::string line = "Hey kid, you want to pay the debt for me? Fine, then send me money every day.";
  for (std::size_t n = 1; n <= line.size(); ++n) {
    typed.text = line.substr(0, n);
    draw({typed});
  }
  ASSERT_GT(renderer_->stats().text_renders, line.size());
  const std::size_t before = renderer_->stats().text_renders;
  draw({label, typed});
  EXPECT_EQ(renderer_->stats().text_renders, before);
  // A new scene lets the label go by use like any other text.
  renderer_->prefetch(DrawList{});
  for (char c = 'a'; c <= 'z'; ++c) {
    typed.text = line + c;
    draw({typed});
  }
  const std::size_t later = renderer_->stats().text_renders;
  draw({label});
  EXPECT_EQ(renderer_->stats().text_renders, later + 1);
}

TEST_F(TextRenderTest, APictureDrawnWholeNeverShowsAStandIn) {
  // Screenshots draw single frames: each text is made at its own size.
  DrawCommand cmd = text("바다 속 조개", 640, 360, 600, 200);
  cmd.font_size = 40;
  draw({cmd});
  cmd.font_size = 38;
  draw({cmd});
  EXPECT_EQ(renderer_->stats().text_renders, 2u);
}

TEST_F(TextRenderTest, AWrappedTextStandsInOnlyWhereItsLinesWouldBreakTheSame) {
  use_workers();
  DrawCommand cmd = text("물때가 바뀌면 해녀는 다시 바다로 나간다", 640, 360, 300, 200);
  cmd.font_size = 40;
  const Ink resting = draw({cmd});
  ASSERT_GT(resting.height(), 80);  // wrapped
  // The box shrunk with the font: the same lines, drawn scaled.
  cmd.font_size = 38;
  cmd.width = 300.0f * 38 / 40;
  draw({cmd});
  EXPECT_EQ(renderer_->stats().text_renders, 1u);
  // The same font in a box much narrower: the lines would break elsewhere.
  cmd.width = 200;
  draw({cmd});
  EXPECT_EQ(renderer_->stats().text_renders, 2u);
}

}  // namespace

// Pictures made on worker threads and kept on disk: a frame is shown whole or
// not at all, and a raster read back from the disk is the one that was made.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "engine/sdl/file_bytes.h"
#include "engine/sdl/raster_disk_cache.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sprite_raster.h"
#include "engine/sdl/sprite_textures.h"
#include "sdl/render_test_support.h"

namespace {

using engine::DrawList;
using render_test::near;
using render_test::pixel;
using render_test::Rgba;
using render_test::sprite;

// The grey is kClear in bytes: 0.2 * 255 = 51.
constexpr Rgba kGrey{51, 51, 51, 255}, kRed{255, 0, 0, 255};
constexpr engine::Color kClear{0.2f, 0.2f, 0.2f, 1};
using Clock = std::chrono::steady_clock;

// Options for a renderer whose pictures are made by two worker threads. With no argument the cache
// path stays empty; tests of the disk pass a folder of their own.
engine::SdlRenderer::Options background(const std::filesystem::path& cache = {}) {
  engine::SdlRenderer::Options o;
  o.raster_threads = 2;
  o.raster_cache_dir = cache;
  return o;
}

DrawList list_of(std::vector<engine::DrawCommand> commands) {
  DrawList l;
  l.clear_color = kClear;
  l.commands = std::move(commands);
  return l;
}

/// Presents until a frame is shown whole; false after a few seconds. Every
/// refused frame must have left the picture as it was.
bool present_until_shown(engine::SdlRenderer& r, const DrawList& list) {
  // The deadline turns a picture that never arrives into a false result, which the callers assert
  // on, instead of an endless loop.
  const auto until = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < until) {
    if (r.present(list)) return true;
  }
  return false;
}

// Copies row by row because a surface's pitch may be wider than its pixels, and padding bytes
// would spoil a comparison with ==. Expects four bytes per pixel.
std::vector<std::uint32_t> pixels_of(const SDL_Surface* s) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(s->w * s->h));
  for (int y = 0; y < s->h; ++y)
    std::memcpy(out.data() + y * s->w, static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch,
                static_cast<std::size_t>(s->w) * 4);
  return out;
}

class RasterPipeline : public testing::Test {
 protected:
  engine::SpriteCatalog catalog_{render_test::fixture_sprites()};
  // The top-left quadrant of a 640x640 quadrants picture is red.
  const DrawList big_ = list_of({sprite("test/quadrants", 640, 360, 640, 640)});
};

// Each refused present goes round the loop again, and the pixel read there shows what that refusal
// left on the surface. The probed points are picked so that a picture drawn too early would change
// their colour.
TEST_F(RasterPipeline, AFrameWaitingForItsPictureIsNeverShownHalfDrawn) {
  auto r = engine::SdlRenderer::offscreen(1280, 720, catalog_, background());
  // The first frame of all can only show the background while it waits.
  while (!r->present(big_)) ASSERT_EQ(pixel(r->surface(), 400, 100), kGrey);
  // The picture is centred on 640,360 and 640 wide and high, so its red quadrant covers x 320 to
  // 640 and y 40 to 360, with 400,100 inside it.
  EXPECT_TRUE(near(pixel(r->surface(), 400, 100), kRed));
  // A new picture on top of a shown frame (mirrored, so its red lies on the
  // green of the first): that frame stays until it can go whole.
  const DrawList more = list_of({sprite("test/quadrants", 640, 360, 640, 640), sprite("test/quadrants", 640, 360, -300, 300)});
  while (!r->present(more)) ASSERT_FALSE(near(pixel(r->surface(), 700, 300), kRed));
  // A width of -300 mirrors the picture within x 490 to 790, which moves its red quadrant to x 640
  // to 790 and y 210 to 360.
  EXPECT_TRUE(near(pixel(r->surface(), 700, 300), kRed)) << "the mirrored one's red quadrant";
}

TEST_F(RasterPipeline, SmallPicturesAreMadeAtOnceAndPrefetchedOnesAreReadyWhenFirstDrawn) {
  auto r = engine::SdlRenderer::offscreen(1280, 720, catalog_, background());
  // The very first present must succeed although this renderer has workers: a 64x64 picture is not
  // left to them.
  EXPECT_TRUE(r->present(list_of({sprite("test/quadrants", 100, 100, 64, 64)}))) << "a small picture holds nothing";

  r->prefetch(big_);
  // Running into this deadline fails nothing by itself; the present after the loop must succeed at
  // its first try and so catches a picture that is still missing.
  const auto until = Clock::now() + std::chrono::seconds(10);
  while (r->stats().raster_backlog > 0 && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // Done in the background; the first frame that needs it only uploads it.
  EXPECT_TRUE(r->present(big_));
}

// Adds up the texts made by every present, refused ones included. A text made again on a later
// held frame would push the sum above 40, so the total proves that work done on one frame is kept
// for the next.
TEST_F(RasterPipeline, ANewScenesTextsAreMadeOnceEachAcrossHeldFramesBeforeItsFirstFrameShows) {
  auto r = engine::SdlRenderer::offscreen(1280, 720, catalog_, background());
  constexpr int kTexts = 40;
  std::vector<engine::DrawCommand> commands;
  for (int i = 0; i < kTexts; ++i) {
    // The line number makes all 40 strings different, so no two of them can be served by one
    // finished text. The last sits at y = 20 + 17 * 39 = 683, still inside the 720 high frame.
    engine::DrawCommand c =
        render_test::text("The tide's own words, line " + std::to_string(i), 640, 20.0f + 17.0f * static_cast<float>(i), 1200, 16);
    c.font_size = 14;
    commands.push_back(c);
  }
  const DrawList list = list_of(commands);
  r->prefetch(list);
  int made = 0;
  bool shown = false;
  // The limit is a number of frames, not a time, and ends the test if the list is never shown.
  for (int frame = 0; frame < 1000 && !shown; ++frame) {
    shown = r->present(list);
    // The times describe the last frame alone, so they must be added after each present, before
    // the next one replaces them.
    made += r->last_frame_times().texts;
  }
  ASSERT_TRUE(shown);
  EXPECT_EQ(made, kTexts);
}

// Stretches a half transparent red square over the whole frame and expects the blend without any
// sprite being loaded. Over the grey, red becomes 0.5 * 255 + 0.5 * 51 = 153 and the other
// channels 0.5 * 51 = 25.5, hence the small tolerance.
TEST_F(RasterPipeline, APlainRectangleIsFilledNotRasterised) {
  render_test::TempDir dir;
  dir.write("sprites/ui/dimmer.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
            R"(<rect x="0" y="0" width="64" height="64" fill="#ff0000" fill-opacity="0.5"/></svg>)");
  const engine::SpriteCatalog catalog(dir.path() / "sprites");
  // The rest depends on the catalog having recognised the SVG as one flat colour, so this has to
  // hold first.
  ASSERT_TRUE(catalog.find("dimmer")->flat_color);
  auto r = engine::SdlRenderer::offscreen(1280, 720, catalog);
  ASSERT_TRUE(r->present(list_of({sprite("dimmer", 640, 360, 1280, 720)})));
  EXPECT_EQ(r->stats().sprite_loads, 0u);
  // Half red over the grey, exactly as the stretched picture was blended.
  EXPECT_TRUE(near(pixel(r->surface(), 640, 360), Rgba{153, 25, 25, 255}, 2));
}

// Three renderers share one cache folder in turn: the first fills it, the second finds the entry
// there, the third meets it damaged. Each lives in its own block, because the files may be looked
// at or changed only once the workers have stopped.
TEST_F(RasterPipeline, RastersKeptOnDiskComeBackTheSameAndDamagedOnesAreMadeAgain) {
  render_test::TempDir dir;
  const auto cache = dir.path() / "rasters";
  std::vector<std::uint32_t> made;
  {
    auto r = engine::SdlRenderer::offscreen(1280, 720, catalog_, background(cache));
    ASSERT_TRUE(present_until_shown(*r, big_));
    made = pixels_of(r->surface());
  }  // the workers finish their disk writes as they stop
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(cache)) files.push_back(e.path());
  // One picture at one size leaves one file, so files[0] below is certainly the entry that gets
  // damaged.
  ASSERT_EQ(files.size(), 1u);
  {
    auto r = engine::SdlRenderer::offscreen(1280, 720, catalog_, background(cache));
    ASSERT_TRUE(present_until_shown(*r, big_));
    EXPECT_EQ(pixels_of(r->surface()), made) << "read back from the disk";
  }
  // A byte flipped deep in the file: the entry is thrown away and made again.
  {
    // Opening for both reading and writing keeps the contents; a stream opened for output alone
    // would empty the file, and the test would then be about a short file, not a changed byte.
    std::fstream f(files[0], std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(std::filesystem::file_size(files[0]) / 2));
    f.put('\x5a');
  }
  {
    auto r = engine::SdlRenderer::offscreen(1280, 720, catalog_, background(cache));
    ASSERT_TRUE(present_until_shown(*r, big_));
    EXPECT_EQ(pixels_of(r->surface()), made);
  }
}

TEST_F(RasterPipeline, ABigPictureGoesUpInStripsAndShowsOnlyWhole) {
  // Drawn through the workers (uploaded a strip of rows at a time) and made
  // on the spot (uploaded at once): the same pixels.
  auto at_once = engine::SdlRenderer::offscreen(1280, 720, catalog_);
  // Without workers the picture is made inside the call, so a single present has to be enough.
  ASSERT_TRUE(at_once->present(big_));
  auto in_strips = engine::SdlRenderer::offscreen(1280, 720, catalog_, background());
  ASSERT_TRUE(present_until_shown(*in_strips, big_));
  EXPECT_EQ(pixels_of(in_strips->surface()), pixels_of(at_once->surface()));

  // With no time to spare, one strip per call: the texture is not there
  // until its last row is.
  engine::sdl::Surface target(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
  // The software renderer draws into target's pixels and textures uses the renderer. Their order
  // of declaration matters: they are destroyed in reverse, users first.
  engine::sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
  engine::SpriteTextures textures(renderer.get(), {std::size_t{64} << 20, 2, {}});
  const engine::SpriteEntry& entry = *catalog_.find("test/quadrants");
  textures.request(entry, 640, 640, engine::SpriteTextures::Urgency::now, 0);
  const auto until = Clock::now() + std::chrono::seconds(10);
  while (textures.backlog() > 0 && Clock::now() < until) textures.wait_for_done(std::chrono::milliseconds(5));
  // The count starts at 1 because this line already makes the first upload call. A budget of zero
  // still uploads one strip, so progress is made on each call.
  int calls = 1, finished = textures.upload_done(std::chrono::microseconds(0));
  for (; finished == 0 && calls < 100; ++calls) {
    EXPECT_EQ(textures.find(entry, 640, 640), nullptr) << "half uploaded after " << calls << " calls";
    finished = textures.upload_done(std::chrono::microseconds(0));
  }
  ASSERT_EQ(finished, 1);
  // 640 / 64 = 10 strips: one from the call before the loop and nine from the loop, whose lookups
  // must all have found nothing.
  EXPECT_EQ(calls, 10) << "640 rows, 64 at a time";
  const engine::SpriteTextures::Texture* t = textures.find(entry, 640, 640);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->w, 640);
  EXPECT_EQ(t->h, 640);
}

// Stores one small surface, then checks that it loads back equal, that neighbouring keys find
// nothing, and that the same file with altered bytes is refused and removed.
TEST(RasterDiskCache, OnlyAWholeMatchingEntryIsTrusted) {
  render_test::TempDir dir;
  const engine::RasterDiskCache cache(dir.path());
  engine::sdl::Surface s(SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ABGR8888));
  // The largest i * 977 is 127 * 977 = 124079, which stays below the alpha byte, so all pixels
  // differ in colour and keep alpha 0x80. Rows of 16 four-byte pixels have no padding, so the
  // surface can be filled as one array.
  for (int i = 0; i < 16 * 8; ++i) static_cast<std::uint32_t*>(s->pixels)[i] = 0x80000000u | static_cast<std::uint32_t>(i * 977);
  const engine::RasterDiskCache::Key key{0x1234, {16, 16, 8}};
  cache.store(key, *s);
  const auto file = cache.file_for(key);
  // An unreadable file becomes an empty string, which the next line rejects before the damaged
  // copies are cut from it.
  const std::string good = engine::read_file_bytes(file).value_or("");
  ASSERT_FALSE(good.empty());
  {
    engine::sdl::Surface back = cache.load(key);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->format->format, s->format->format);
    EXPECT_EQ(pixels_of(back.get()), pixels_of(s.get()));
  }
  // Both keys differ from the stored one in a single part: first the number for the picture's
  // bytes, then the sizes.
  EXPECT_FALSE(cache.load({0x1235, {16, 16, 8}})) << "another picture's bytes";
  EXPECT_FALSE(cache.load({0x1234, {32, 32, 16}})) << "another size";

  struct Damage {
    const char* what;
    std::string bytes;
  };
  std::string flipped = good;
  // XOR changes the byte whatever its value was, and the length stays right, so the load has to
  // notice the contents themselves.
  flipped[flipped.size() - 20] ^= 0x40;
  std::string header = good;
  header[12] ^= 0x01;
  const Damage damages[] = {
      {"cut short", good.substr(0, good.size() - 30)},
      {"a byte of the picture changed", flipped},
      {"the header changed", header},
      {"empty", ""},
      {"not ours", "PNG? no"},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    // The file is written afresh for each case, since the load before may have deleted it. The
    // unnamed stream closes at the end of the statement, so the load below sees all the bytes.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << d.bytes;
    EXPECT_FALSE(cache.load(key));
    // An empty file may stay behind after the failed load; any other damaged one must be gone.
    EXPECT_FALSE(std::filesystem::exists(file) && !d.bytes.empty()) << "a damaged entry is deleted";
  }
}

TEST(RasterDiskCache, TrimmingDropsTheLeastRecentlyUsedFiles) {
  render_test::TempDir dir;
  const engine::RasterDiskCache cache(dir.path());
  engine::sdl::Surface s(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ABGR8888));
  // The product is unsigned and wraps around, which is well defined, and gives pixel values spread
  // over all 32 bits.
  for (int i = 0; i < 64 * 64; ++i) static_cast<std::uint32_t*>(s->pixels)[i] = static_cast<std::uint32_t>(i * 2654435761u);
  std::vector<std::filesystem::path> files;
  for (std::uint64_t k = 0; k < 3; ++k) {
    cache.store({k, {64, 64, 64}}, *s);
    files.push_back(cache.file_for({k, {64, 64, 64}}));
    // The files are written almost at the same moment, so their ages are set by hand: 3, 2 and 1
    // hours for k = 0, 1 and 2. That makes files[0] the first to go.
    std::filesystem::last_write_time(files.back(), std::filesystem::file_time_type::clock::now() -
                                                       std::chrono::hours(3 - static_cast<int>(k)));
  }
  const auto one = std::filesystem::file_size(files[0]);
  // Room for two: the three entries hold the same pixels, so dropping the oldest brings the folder
  // within the limit.
  cache.trim(one * 2);
  EXPECT_FALSE(std::filesystem::exists(files[0]));
  EXPECT_TRUE(std::filesystem::exists(files[1]));
  EXPECT_TRUE(std::filesystem::exists(files[2]));
}

TEST(SpriteRaster, AveragingDownKeepsTheColourOfHalfCoveredPixels) {
  engine::sdl::Surface s(SDL_CreateRGBSurfaceWithFormat(0, 4, 1, 32, SDL_PIXELFORMAT_ARGB8888));
  auto* p = static_cast<std::uint32_t*>(s->pixels);
  p[0] = 0xFFFF0000u;  // opaque red
  p[1] = 0x00000000u;  // clear
  p[2] = 0xFF0000FFu;  // opaque blue
  p[3] = 0xFF0000FFu;
  // Two source pixels go into one. Alpha is (255 + 0) / 2, rounded to 128, while the colour is
  // weighted by alpha, so the clear pixel adds no black: red stays 255 where a plain average would
  // halve it.
  engine::sdl::Surface half = engine::average_down(*s, 2, 1);
  ASSERT_TRUE(half);
  const Rgba a = pixel(half.get(), 0, 0), b = pixel(half.get(), 1, 0);
  EXPECT_EQ(a, (Rgba{255, 0, 0, 128})) << "red at half cover, not darkened by the clear pixel";
  EXPECT_EQ(b, (Rgba{0, 0, 255, 255}));
}

TEST(SpriteRaster, OnlyASurfaceWhoseEveryPixelIsFullyOpaqueCountsAsOpaque) {
  struct Case {
    const char* what;
    Uint32 format;
    // Written raw in the format's own layout, so alpha is the top byte for ARGB8888 and the lowest
    // for RGBA8888.
    Uint32 last_pixel;
    bool opaque;
  };
  for (const Case& c : {Case{"all opaque", SDL_PIXELFORMAT_ARGB8888, 0xFF102030u, true},
                        Case{"one pixel a shade translucent", SDL_PIXELFORMAT_ARGB8888, 0xFE102030u, false},
                        Case{"alpha in the low byte", SDL_PIXELFORMAT_RGBA8888, 0x102030FEu, false},
                        Case{"alpha in the low byte, opaque", SDL_PIXELFORMAT_RGBA8888, 0x102030FFu, true},
                        Case{"no alpha channel", SDL_PIXELFORMAT_RGB888, 0x00102030u, false}}) {
    SCOPED_TRACE(c.what);
    engine::sdl::Surface s(SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, c.format));
    auto* p = static_cast<std::uint32_t*>(s->pixels);
    // SDL packs the white for the format at hand, so the other pixels are opaque wherever that
    // format keeps its alpha.
    const Uint32 opaque_white = SDL_MapRGBA(s->format, 255, 255, 255, 255);
    for (int i = 0; i < 6; ++i) p[i] = opaque_white;
    // The deciding pixel is the last of the second row, so a check that stops after the first
    // pixel or the first row would give the wrong answer. A format without alpha is expected to
    // count as not opaque.
    p[5] = c.last_pixel;
    EXPECT_EQ(engine::fully_opaque(*s), c.opaque);
  }
}

}  // namespace

/*
 * Measures what a bare SDL window and renderer cost in time and memory, with no game loop
 * involved. The measuring function opens the window, settles how to draw, creates the renderer,
 * builds two pictures from the pixel functions and presents them for two seconds, gathering the
 * figures in one JSON object. Times count from the caller's launch point, so they include whatever
 * ran before the function was entered. Failing to get SDL, the window, the renderer or a texture
 * ends the measurement with an exception.
 */
#include "floor_probe.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/sdl/sdl_handles.h"
#include "memory.h"

namespace probe {

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSpriteSide = 256;
constexpr auto kShowFor = std::chrono::seconds(2);

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

/// SDL's video side and one window, let go in that order's reverse.
struct Video {
  SDL_Window* window = nullptr;
  Video() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
      throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
  }
  // The window goes before SDL_Quit, which shuts down the video side it belongs to. It is still
  // null when SDL_CreateWindow failed.
  ~Video() {
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
  // A copy would destroy the same window and quit SDL a second time.
  Video(const Video&) = delete;
  Video& operator=(const Video&) = delete;
};

/// A picture of `w` x `h` ARGB pixels from `pixel(x, y)`, blended when asked.
template <class Pixel>
engine::sdl::Texture make_picture(SDL_Renderer* r, int w, int h, bool blended, Pixel pixel) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(y * w + x)] = pixel(x, y);
  }
  engine::sdl::Texture t(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h));
  if (!t) throw std::runtime_error(std::string("cannot make a picture: ") + SDL_GetError());
  // The rows are packed without padding, so the pitch is four bytes per ARGB pixel: 5120 for a
  // picture 1280 wide.
  SDL_UpdateTexture(t.get(), nullptr, pixels.data(), w * 4);
  SDL_SetTextureBlendMode(t.get(), blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  return t;
}

/// A sea-coloured gradient, opaque.
std::uint32_t backdrop(int x, int y) {
  // Green runs from 60 in the top row to 179 in the bottom one (719 * 120 / 720 is 119), and blue
  // from 120 to 239 across. Both stay below 256, so the shifts below cannot spill into a
  // neighbouring channel.
  const auto g = static_cast<std::uint32_t>(60 + y * 120 / kHeight);
  const auto b = static_cast<std::uint32_t>(120 + x * 120 / kWidth);
  return 0xFF000000u | (20u << 16) | (g << 8) | b;
}

/// A white disc fading out to clear pixels at its edge, as a sprite.
std::uint32_t disc(int x, int y) {
  const int dx = x - kSpriteSide / 2, dy = y - kSpriteSide / 2;
  const int r = kSpriteSide / 2 - 4;
  const int d2 = dx * dx + dy * dy;
  // With r = 124 the centre gives 15376 / 16 = 961, capped to 255. At distance 110 the alpha is
  // (15376 - 12100) / 16 = 204, and from 124 outwards it is 0.
  const int a = d2 >= r * r ? 0 : std::min(255, (r * r - d2) / 16);
  // The colour stays white even where alpha is 0, so filtering the scaled sprite does not bleed a
  // dark rim into its edge.
  return static_cast<std::uint32_t>(a) << 24 | 0x00FFFFFFu;
}

}  // namespace

nlohmann::json measure_graphics_floor(engine::WindowDrawing drawing, Clock::time_point launched) {
  nlohmann::json out;
  // Each mark becomes a two-element array such as ["window", 41.5]; startup_mark in the report
  // looks it up by its first element.
  auto mark = [&](const char* what) { out["startup"].push_back({what, ms(Clock::now() - launched)}); };
  mark("started");
  // Declared before the renderer and the textures so that it is destroyed after them: textures,
  // renderer, window, then SDL itself.
  Video video;
  // As the game and the tour open theirs.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  // Asks for linear filtering. SDL reads this hint when a texture is created, so it must be set
  // before make_picture runs.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window = video.window =
      SDL_CreateWindow("Thirty Tides (graphics floor)", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  mark("window");
  // An automatic choice needs the open window to probe, so the cost of probing falls between the
  // "window" and "renderer" marks.
  if (drawing == engine::WindowDrawing::automatic) {
    drawing = engine::choose_window_drawing(engine::probe_graphics(window));
  }
  const Uint32 flags = drawing == engine::WindowDrawing::gpu ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE;
  const engine::sdl::RendererPtr made(SDL_CreateRenderer(window, -1, flags));
  if (!made) throw std::runtime_error(std::string("cannot make a renderer: ") + SDL_GetError());
  SDL_Renderer* renderer = made.get();
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  out["renderer"] = info.name ? info.name : "";
  mark("renderer");

  const engine::sdl::Texture back = make_picture(renderer, kWidth, kHeight, false, backdrop);
  const engine::sdl::Texture sprite = make_picture(renderer, kSpriteSide, kSpriteSide, true, disc);
  int frames = 0;
  Clock::time_point first{};
  // The first test forces one frame, because `first` has no meaning until then. The two seconds
  // start after that frame, so a slow first one does not shorten the run.
  while (frames == 0 || Clock::now() - first < kShowFor) {
    SDL_Event e;
    // Events are drained and dropped to keep the window responsive; closing it does not end the
    // run early.
    while (SDL_PollEvent(&e)) {
    }
    SDL_RenderCopy(renderer, back.get(), nullptr, nullptr);
    // The sprite moves one pixel a frame, from 200 to 799, and then starts over. Its right edge
    // reaches 1159 at most, within the window's width of 1280.
    const float x = 200.0f + static_cast<float>(frames % 600);
    const SDL_FRect at{x, 180, 360, 360};
    SDL_SetTextureColorMod(sprite.get(), 255, 220, 160);
    SDL_SetTextureAlphaMod(sprite.get(), 200);
    SDL_RenderCopyF(renderer, sprite.get(), nullptr, &at);
    SDL_RenderPresent(renderer);
    // The clock is read after the present has returned, so first_frame_ms includes it.
    if (frames++ == 0) {
      first = Clock::now();
      out["first_frame_ms"] = ms(first - launched);
    }
  }
  out["frames"] = frames;
  // Memory is read while the window, renderer and textures are still alive, so that they count.
  out["peak_rss_mib"] = peak_resident_mib();
  out["private_mib"] = private_resident_mib();
  return out;
}

}  // namespace probe

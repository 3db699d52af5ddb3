#include "app/desktop_shell.h"

#include <algorithm>
#include <iostream>
#include <memory>

#include <SDL.h>

#include "app/game_host.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/render/sprite_catalog.h"
#include "engine/ui/frame.h"

namespace app {

namespace {

// A frame that took longer than this (a stall, a dragged window) counts as
// this long, so timers never jump far ahead.
constexpr double kMaxFrameTime = 0.1;

std::optional<engine::Key> key_of(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return engine::Key::escape;
    // The arrow keys steer as A, D, W and S do, as desktop players expect.
    case SDLK_a:
    case SDLK_LEFT:
      return engine::Key::a;
    case SDLK_d:
    case SDLK_RIGHT:
      return engine::Key::d;
    case SDLK_w:
    case SDLK_UP:
      return engine::Key::w;
    case SDLK_s:
    case SDLK_DOWN:
      return engine::Key::s;
    default:
      return std::nullopt;
  }
}

struct SdlSession {
  SdlSession() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
      throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
    }
  }
  ~SdlSession() { SDL_Quit(); }
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

/// Makes what was written durable before the OS may kill the app.
void secure_progress(GameHost& host) {
  host.store().flush();
  host.store().wait_until_written();
}

}  // namespace

int run_desktop(const Options& options, const std::filesystem::path& assets) {
  SdlSession sdl;
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  std::unique_ptr<SDL_Window, WindowDeleter> window(SDL_CreateWindow(
      "Thirty Tides", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.window_width, options.window_height, flags));
  if (!window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window.get(), 480, 270);

  engine::SpriteCatalog catalog(assets / "sprites");
  auto renderer = engine::SdlRenderer::for_window(window.get(), catalog);
  GameHost host(options, assets, GameHost::Mode::desktop);
  host.engine().set_renderer(renderer.get());
  host.start(options.scene);

  auto& engine = host.engine();
  auto& input = engine.input();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  double elapsed = 0;
  bool running = true;
  auto push_pointer = [&](engine::Input::PointerEvent::Kind kind, int x, int y) {
    if (auto p = renderer->window_to_frame(x, y)) {
      input.push_pointer(kind, engine::pixels_to_frame(*p));
    } else if (kind == engine::Input::PointerEvent::Kind::up) {
      // A finger lifted over the bars still ends the press.
      input.push_pointer(kind, {1e6f, 1e6f});
    }
  };
  while (running && !engine.quit_requested()) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          running = false;
          break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_TERMINATING:
          secure_progress(host);
          host.audio().set_paused(true);
          break;
        case SDL_APP_DIDENTERFOREGROUND:
          host.audio().set_paused(false);
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button == SDL_BUTTON_LEFT) push_pointer(engine::Input::PointerEvent::Kind::down, e.button.x, e.button.y);
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button == SDL_BUTTON_LEFT) push_pointer(engine::Input::PointerEvent::Kind::up, e.button.x, e.button.y);
          break;
        case SDL_MOUSEMOTION:
          push_pointer(engine::Input::PointerEvent::Kind::move, e.motion.x, e.motion.y);
          break;
        case SDL_KEYDOWN:
          if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
            const bool full = SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
            SDL_SetWindowFullscreen(window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
          } else if (auto k = key_of(e.key.keysym.sym); k && !e.key.repeat) {
            input.push_key(*k, true);
          }
          break;
        case SDL_KEYUP:
          if (auto k = key_of(e.key.keysym.sym)) input.push_key(*k, false);
          break;
        default:
          break;
      }
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const double dt = std::min(kMaxFrameTime, static_cast<double>(now - last) / frequency);
    last = now;
    engine.step(dt);
    elapsed += dt;
    if (options.run_seconds > 0 && elapsed >= options.run_seconds) running = false;
  }
  engine.shutdown();
  return 0;
}

}  // namespace app

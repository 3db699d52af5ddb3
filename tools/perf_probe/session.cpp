#include "session.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <SDL.h>

#include "app/game_host.h"
#include "engine/core/engine.h"
#include "engine/render/sprite_catalog.h"
#include "engine/sdl/sdl_renderer.h"
#include "memory.h"

namespace probe {

namespace {
// As the desktop shell: a stalled frame counts at most this long.
constexpr double kMaxFrameTime = 0.1;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
}  // namespace

/// SDL's video side and the window, when there is one.
struct Session::Display {
  SDL_Window* window = nullptr;
  bool video = false;

  explicit Display(SessionOptions::Display kind) {
    if (kind != SessionOptions::Display::window) return;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
      throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
    video = true;
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    window = SDL_CreateWindow("Thirty Tides (probe)", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  }
  ~Display() {
    if (window) SDL_DestroyWindow(window);
    if (video) SDL_Quit();
  }
  void pump() const {
    if (!video) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
  }
};

/// Times each present of the real renderer.
struct Session::TimedRenderer final : engine::Renderer {
  engine::Renderer& inner;
  double last_ms = 0;
  bool last_complete = true;

  explicit TimedRenderer(engine::Renderer& r) : inner(r) {}
  bool present(const engine::DrawList& list) override {
    const auto t0 = Clock::now();
    last_complete = inner.present(list);
    last_ms = ms(Clock::now() - t0);
    return last_complete;
  }
  void prefetch(const engine::DrawList& list) override { inner.prefetch(list); }
};

Session::Session(const SessionOptions& options) : options_(options) {
  mark("started");
  display_ = std::make_unique<Display>(options.display);
  mark("window");
  // As the game: the host first, so that the title music renders while the renderer is made.
  app::Options game_options;
  game_options.data_dir = options.data_dir.string();
  host_ = std::make_unique<app::GameHost>(game_options, options.assets, app::GameHost::Mode::desktop);
  mark("host");
  catalog_ = std::make_unique<engine::SpriteCatalog>(options.assets / "sprites");
  // A window's options in both cases: the probe measures the game, not a
  // screenshot. Vsync is off so that drawing is timed, not the wait for it.
  engine::SdlRenderer::Options o = engine::SdlRenderer::Options::window();
  o.vsync = false;
  o.drawing = options.drawing;
  if (display_->window) {
    renderer_ = engine::SdlRenderer::for_window(display_->window, *catalog_, o);
  } else {
    renderer_ = engine::SdlRenderer::offscreen(1280, 720, *catalog_, o);
  }
  mark("renderer");
  timed_ = std::make_unique<TimedRenderer>(*renderer_);
  host_->engine().set_renderer(timed_.get());
  host_->start("start");
  mark("scene");
  last_ = Clock::now();
}

Session::~Session() {
  host_.reset();
  timed_.reset();
  renderer_.reset();
  catalog_.reset();
  display_.reset();
}

engine::Engine& Session::engine() { return host_->engine(); }
app::GameHost& Session::host() { return *host_; }
engine::SdlRenderer& Session::renderer() { return *renderer_; }

void Session::mark(const char* what) { startup_.emplace_back(what, ms_since_launch()); }

double Session::ms_since_launch() const { return ms(Clock::now() - options_.launched); }

void Session::frame() {
  display_->pump();
  const auto start = Clock::now();
  const double dt = std::min(kMaxFrameTime, std::chrono::duration<double>(start - last_).count());
  last_ = start;
  timed_->last_ms = 0;
  // The picture a step presents is of the scene it starts in: a switch comes after.
  std::string scene = engine().scene() ? engine().scene()->name() : std::string();
  engine().step(dt);
  const double step_ms = ms(Clock::now() - start);
  FrameRecord r;
  r.at_ms = ms(start - options_.launched);
  r.draw_ms = timed_->last_ms;
  r.logic_ms = std::max(0.0, step_ms - r.draw_ms);
  r.scene = std::move(scene);
  if (r.draw_ms > 0) {
    const engine::SdlRenderer::FrameTimes& t = renderer_->last_frame_times();
    r.phases = {t.upload_ms, t.resolve_ms, t.text_ms, t.wait_ms, t.draw_ms, t.present_ms, t.warm_ms,
                static_cast<double>(t.uploads), static_cast<double>(t.texts)};
  }
  // Reading the figure costs a few microseconds: every sixth frame will do.
  if (frames_.size() % 6 == 0) memory_.push_back({r.at_ms, resident_mib(), private_resident_mib(), r.scene});
  frames_.push_back(std::move(r));
  complete_.push_back(timed_->last_complete);
}

void Session::run_for(double seconds) {
  const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  while (Clock::now() < until) frame();
}

bool Session::run_until(const std::function<bool()>& done, double timeout) {
  const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeout));
  while (!done()) {
    if (Clock::now() >= until) return false;
    frame();
  }
  return true;
}

}  // namespace probe

/*
 * Runs the game in an SDL window, turning SDL events into engine input and real time into fixed
 * game steps. Each pass of the loop in DesktopRun handles waiting events, asks the pacer how many
 * frames are due, steps the engine that often and draws at most the last of them. Window and app
 * events update the attention flags, which decide whether the game pauses, whether frames are
 * drawn and whether sound is muted. Settings are read before the window opens, and written on
 * going to the background and at the end of the run.
 */
#include "app/desktop_shell.h"

#include <iostream>
#include <memory>
#include <optional>

#include <SDL.h>

#include "app/attention.h"
#include "app/build_info.h"
#include "app/data_paths.h"
#include "app/desktop_settings.h"
#include "app/desktop_window.h"
#include "app/frame_pacer.h"
#include "app/game_host.h"
#include "app/gamepads.h"
#include "engine/render/sprite_catalog.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/ui/frame.h"

namespace app {

namespace {

std::optional<engine::Key> key_of(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return engine::Key::escape;
    case SDLK_a: return engine::Key::a;
    case SDLK_d: return engine::Key::d;
    case SDLK_w: return engine::Key::w;
    case SDLK_s: return engine::Key::s;
    case SDLK_LEFT: return engine::Key::left;
    case SDLK_RIGHT: return engine::Key::right;
    case SDLK_UP: return engine::Key::up;
    case SDLK_DOWN: return engine::Key::down;
    default: return std::nullopt;
  }
}

// Repeats are refused because holding F11 would otherwise flip the window back and forth. Enter
// counts only with an Alt key down.
bool toggles_fullscreen(const SDL_KeyboardEvent& key) {
  if (key.repeat) return false;
  const SDL_Keycode k = key.keysym.sym;
  return k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT));
}

// Ties SDL's lifetime to an object, so members declared after it in DesktopRun can use SDL in
// their constructors and destructors. The names and hints are set ahead of SDL_Init because SDL
// reads them while starting up. The final 0 of SDL_setenv leaves a value already in the
// environment alone.
struct SdlSession {
  SdlSession() {
    // Desktops match the window to its desktop entry by this name.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", build_info::kAppId, 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", build_info::kAppId, 0);
    SDL_SetHint(SDL_HINT_APP_NAME, "Thirty Tides");
    Gamepads::prepare_sdl();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER | SDL_INIT_GAMECONTROLLER) != 0) {
      throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
    }
  }
  ~SdlSession() { SDL_Quit(); }
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

/// One run of the game in a window: events in, fixed game frames, drawing.
class DesktopRun {
 public:
  // Members are built in the order they are declared, not the order of this list, and the steps
  // depend on it: SDL is up before the window, the settings are read before the window uses them,
  // and the renderer comes after the window and catalog it is made from. Destruction runs
  // backwards, so the renderer goes before its window and SDL_Quit comes last. The options are
  // held by reference and must outlive the run.
  DesktopRun(const Options& options, const std::filesystem::path& assets)
      : options_(options),
        settings_file_(desktop_settings_path(save_dir(options))),
        settings_(read_settings(settings_file_)),
        window_(settings_.window, options),
        catalog_(assets / "sprites"),
        host_(options, assets, GameHost::Mode::desktop),
        renderer_(engine::SdlRenderer::for_window(window_.get(), catalog_, renderer_options(options))),
        pads_(host_.engine().input()) {
    window_.set_icon((assets / "icons" / "thirty-tides.svg").c_str());
    host_.start(options.scene);
  }

  int run() {
    auto& engine = host_.engine();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double played = 0;
    while (running_ && !engine.quit_requested()) {
      SDL_Event e;
      if (attention_.game_paused() && SDL_WaitEvent(&e)) handle(e);  // sleep until the app is back
      while (SDL_PollEvent(&e)) handle(e);
      const Uint64 now = SDL_GetPerformanceCounter();
      const double real = static_cast<double>(now - last) / frequency;
      last = now;
      // While paused no frame is stepped, so played stands still and the run_seconds limit is not
      // reached by waiting. The next pass blocks in SDL_WaitEvent instead of spinning.
      if (attention_.game_paused()) {
        pacer_.reset();
        continue;
      }
      // Only the last frame of a catch-up is drawn; the engine presents it
      // before a scene switch, so the old scene's last frame is what shows.
      const int frames = pacer_.advance(real);
      // False also when no frame is due yet, as happens on a 144 Hz display, where about 6.9 ms
      // pass between draws and a frame takes 16.7 ms.
      const bool drawing = frames > 0 && attention_.drawing();
      for (int i = 0; i < frames && !engine.quit_requested(); ++i) {
        engine.set_renderer(drawing && i == frames - 1 ? renderer_.get() : nullptr);
        engine.step(FramePacer::kFrame);  // a drawn frame waits for the display's refresh
        played += FramePacer::kFrame;
      }
      engine.set_renderer(nullptr);
      // A drawn frame is paced by the display, but a pass without drawing has nothing to hold it
      // back and would keep a core busy. With 10 ms in the backlog, 6.67 ms remain and the delay
      // is cut to 6, so it does not ask to sleep past the due time.
      if (!drawing) {
        const double wait = pacer_.until_next_frame();
        if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
      }
      // Counts game time, not real time: frames dropped after a stall do not bring the end nearer.
      if (options_.run_seconds > 0 && played >= options_.run_seconds) running_ = false;
    }
    engine.shutdown();
    save_settings();
    return kExitOk;
  }

 private:
  static engine::SdlRenderer::Options renderer_options(const Options& options) {
    engine::SdlRenderer::Options o = engine::SdlRenderer::Options::window();
    o.drawing = options.drawing;
    return o;
  }

  static DesktopSettings read_settings(const std::filesystem::path& file) {
    std::string note;
    DesktopSettings s = read_desktop_settings(file, note);
    if (!note.empty()) std::cerr << "settings: " << note << "\n";
    return s;
  }

  // Starts from the loaded settings so that sound_in_background is carried along, then takes the
  // window's current state. settings_ holds what the file is known to contain, so an unchanged
  // state writes nothing, and after a failed write it stays as it was and the next call tries
  // again.
  void save_settings() {
    DesktopSettings now = settings_;
    now.window = window_.state();
    if (now == settings_) return;
    if (const auto error = write_desktop_settings(settings_file_, now); !error.empty()) {
      std::cerr << "settings: not saved: " << error << "\n";
      return;
    }
    settings_ = now;
  }

  /// Makes what was written durable before the OS may kill the app.
  void secure_progress() {
    host_.store().flush();
    host_.store().wait_until_written();
    save_settings();
  }

  // Call after changing any attention flag; the audio back end learns of the change only here.
  void attention_changed() {
    host_.audio().set_paused(attention_.game_paused());
    host_.audio().set_muted(attention_.sound_muted(settings_.sound_in_background));
  }

  void push_pointer(engine::Input::PointerEvent::Kind kind, int x, int y) {
    auto& input = host_.engine().input();
    if (auto p = renderer_->window_to_frame(x, y)) {
      input.push_pointer(kind, engine::pixels_to_frame(*p));
    } else if (kind == engine::Input::PointerEvent::Kind::up) {
      // A finger lifted over the bars still ends the press.
      input.push_pointer(kind, {1e6f, 1e6f});
    }
  }

  void handle(const SDL_Event& e) {
    using Kind = engine::Input::PointerEvent::Kind;
    auto& input = host_.engine().input();
    // Gamepads get the first look, and an event they take goes no further.
    if (pads_.handle(e)) return;
    switch (e.type) {
      case SDL_QUIT:
        running_ = false;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_TERMINATING:
        // Saving comes first, while the app can still count on running; the flag and the audio
        // pause follow.
        secure_progress();
        attention_.background = true;
        attention_changed();
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        attention_.background = false;
        attention_changed();
        break;
      case SDL_WINDOWEVENT:
        window_.handle(e.window);
        attention_.focused = window_.focused();
        attention_.minimized = window_.minimized();
        attention_changed();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) push_pointer(Kind::down, e.button.x, e.button.y);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) push_pointer(Kind::up, e.button.x, e.button.y);
        break;
      case SDL_MOUSEMOTION:
        push_pointer(Kind::move, e.motion.x, e.motion.y);
        break;
      case SDL_KEYDOWN:
        if (toggles_fullscreen(e.key)) {
          window_.toggle_fullscreen();
        } else if (auto k = key_of(e.key.keysym.sym); k && !e.key.repeat) {
          input.push_key(*k, true);
        }
        break;
      case SDL_KEYUP:
        // Releases are passed on without the repeat and fullscreen tests of the press, so a key
        // the engine holds as down is let go.
        if (auto k = key_of(e.key.keysym.sym)) input.push_key(*k, false);
        break;
      default:
        break;
    }
  }

  const Options& options_;
  SdlSession sdl_;
  std::filesystem::path settings_file_;
  DesktopSettings settings_;
  DesktopWindow window_;
  engine::SpriteCatalog catalog_;
  // The host before the renderer: it starts the title music rendering, which
  // then runs while the renderer is made (over 100 ms with a software GL).
  // Nothing of the host's holds the renderer once a frame is done.
  GameHost host_;
  std::unique_ptr<engine::SdlRenderer> renderer_;
  Gamepads pads_;
  FramePacer pacer_;
  Attention attention_;
  bool running_ = true;
};

}  // namespace

int run_desktop(const Options& options, const std::filesystem::path& assets) {
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  DesktopRun run(options, assets);
  return run.run();
}

}  // namespace app

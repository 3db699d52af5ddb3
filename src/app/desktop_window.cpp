/*
 * Opens the game's SDL window and keeps track of the geometry to restore next time. The
 * constructor merges the saved state with the command line, fits the result to the connected
 * displays and creates the window. From then on, move and size events refresh plain_, but only
 * while the window is neither full screen, maximised nor minimised. state() joins that remembered
 * geometry with the window's live flags.
 */
#include "app/desktop_window.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <SDL_image.h>

namespace app {

namespace {

std::vector<ScreenRect> usable_displays() {
  std::vector<ScreenRect> out;
  const int n = SDL_GetNumVideoDisplays();
  for (int i = 0; i < n; ++i) {
    SDL_Rect r{};
    // The usable bounds leave out taskbars and docks; the full bounds stand in when SDL cannot
    // tell. If SDL reports an error instead of a count, n is negative and the list stays empty.
    if (SDL_GetDisplayUsableBounds(i, &r) != 0 && SDL_GetDisplayBounds(i, &r) != 0) continue;
    out.push_back({r.x, r.y, r.w, r.h});
  }
  return out;
}

constexpr Uint32 kNotPlain = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED;
constexpr int kIconPixels = 128;

}  // namespace

DesktopWindow::DesktopWindow(const WindowState& saved, const Options& options) : plain_(saved) {
  // A size from the command line also cancels the saved maximised state, which would hide that
  // size. The saved place is still tried.
  if (options.window) {
    plain_.width = options.window->width;
    plain_.height = options.window->height;
    plain_.maximized = false;
  }
  const bool fullscreen = options.fullscreen.value_or(saved.fullscreen);
  const WindowPlacement at = place_window(plain_, usable_displays());
  plain_.width = at.width;
  plain_.height = at.height;
  plain_.x = at.x;
  plain_.y = at.y;

  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (plain_.maximized) flags |= SDL_WINDOW_MAXIMIZED;
  const int x = at.x ? *at.x : static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(at.display));
  const int y = at.y ? *at.y : static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(at.display));
  window_ = SDL_CreateWindow("Thirty Tides", x, y, at.width, at.height, flags);
  if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  // X11 window managers follow the window's default gravity: the frame goes
  // where the window was asked to be, the content a title bar lower.
  const char* driver = SDL_GetCurrentVideoDriver();
  frame_placed_ = driver && std::string_view(driver) == "x11";
  SDL_SetWindowMinimumSize(window_, WindowState::kMinWidth, WindowState::kMinHeight);
}

DesktopWindow::~DesktopWindow() { SDL_DestroyWindow(window_); }

void DesktopWindow::set_icon(const char* svg_file) {
  SDL_RWops* rw = SDL_RWFromFile(svg_file, "rb");
  if (!rw) return;  // an icon is a nicety; the window works without one
  SDL_Surface* icon = IMG_LoadSizedSVG_RW(rw, kIconPixels, kIconPixels);
  // The SVG loader does not take over the stream, so it is closed here whether or not loading
  // worked. SDL_SetWindowIcon copies the pixels, which is why the surface can be freed at once.
  SDL_RWclose(rw);
  if (!icon) return;
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

void DesktopWindow::remember_plain_geometry() {
  if (SDL_GetWindowFlags(window_) & kNotPlain) return;
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &w, &h);
  // SDL reports where the content is; the next run asks for a place, which on
  // X11 is the frame's. Saving the frame's place keeps the window from
  // creeping down by a title bar each run.
  int top = 0, left = 0;
  // With content at y 137 under a 37 pixel title bar, 100 is saved. Elsewhere both borders stay 0
  // and the content's place is saved as it is.
  if (frame_placed_) SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr);
  plain_.x = x - left;
  plain_.y = y - top;
  plain_.width = w;
  plain_.height = h;
}

void DesktopWindow::handle(const SDL_WindowEvent& e) {
  if (e.windowID != SDL_GetWindowID(window_)) return;
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimized_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    // A minimised window can come back straight to maximised, so either event ends the minimised
    // state.
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimized_ = false;
      break;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      remember_plain_geometry();
      break;
    default:
      break;
  }
}

void DesktopWindow::toggle_fullscreen() {
  // Must come before the switch: once the window is full screen, the flag test refuses to record
  // anything.
  remember_plain_geometry();
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

WindowState DesktopWindow::state() const {
  WindowState s = plain_;
  const Uint32 flags = SDL_GetWindowFlags(window_);
  s.fullscreen = flags & SDL_WINDOW_FULLSCREEN_DESKTOP;
  s.maximized = flags & SDL_WINDOW_MAXIMIZED;
  return s;
}

}  // namespace app

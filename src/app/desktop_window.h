#pragma once


#include <SDL.h>

#include "app/desktop_settings.h"
#include "app/options.h"

namespace app {

/// The game's window: opened where and as the player left it (or as the
/// command line says), following its own moves, resizes and state changes
/// so that state() can be saved for the next run. SDL video must be up.
class DesktopWindow {
 public:
  DesktopWindow(const WindowState& saved, const Options& options);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  SDL_Window* get() const { return window_; }
  /// Follows a window event of this window: geometry, focus, minimising.
  void handle(const SDL_WindowEvent& event);
  /// Full screen on the window's display, or back to the plain window.
  void toggle_fullscreen();
  /// Shown as the window's icon (the picture the desktop entry uses too).
  void set_icon(const char* svg_file);

  bool focused() const { return focused_; }
  bool minimized() const { return minimized_; }
  /// The window to open next time: the plain window's last size and place,
  /// and whether it is full screen or maximised now.
  WindowState state() const;

 private:
  void remember_plain_geometry();

  SDL_Window* window_ = nullptr;
  /// Size and place of the plain window; the place in the terms a window is
  /// opened with (see remember_plain_geometry).
  WindowState plain_;
  /// X11 window managers put the frame where a window is asked to open.
  bool frame_placed_ = false;
  bool focused_ = true;
  bool minimized_ = false;
};

}  // namespace app

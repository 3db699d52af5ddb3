#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// A rectangle in desktop pixels (a window's client area, a display's bounds).
struct ScreenRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

/// The window as the player last left it. Size and place are those of the
/// plain window, so leaving full screen or a maximised state comes back to them.
struct WindowState {
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;
  static constexpr int kMinWidth = 480;
  static constexpr int kMinHeight = 270;

  int width = kDefaultWidth;
  int height = kDefaultHeight;
  std::optional<int> x;  ///< both or neither: no place yet means centred
  std::optional<int> y;
  bool maximized = false;
  bool fullscreen = false;
  friend bool operator==(const WindowState&, const WindowState&) = default;
};

/// The desktop's own settings, kept apart from the saved game so a new game
/// (which clears the save) keeps them.
struct DesktopSettings {
  WindowState window;
  /// Keep music and effects playing while the window is out of focus or minimised.
  bool sound_in_background = false;
  friend bool operator==(const DesktopSettings&, const DesktopSettings&) = default;
};

/// The settings file inside the save folder.
std::filesystem::path desktop_settings_path(const std::filesystem::path& save_dir);

/// Reads the file; a missing file gives the defaults. A damaged file, or a
/// value of the wrong type or out of range, gives the default for what is
/// wrong and a line in `note` (empty when all was well); nothing throws.
DesktopSettings read_desktop_settings(const std::filesystem::path& file, std::string& note);
/// Writes the file atomically; returns what failed, empty on success.
std::string write_desktop_settings(const std::filesystem::path& file, const DesktopSettings& settings);

/// Where and how large the window opens, given the usable bounds of the
/// connected displays (the first is the primary).
struct WindowPlacement {
  std::optional<int> x;  ///< none: centred on `display`
  std::optional<int> y;
  int width = WindowState::kDefaultWidth;
  int height = WindowState::kDefaultHeight;
  int display = 0;
  friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

/// The saved place is kept when enough of the window lies on a connected
/// display to be seen and grabbed; otherwise (a display unplugged, a
/// resolution lowered) the window is centred on the primary display. The
/// size shrinks to fit the display it opens on, never below the minimum.
WindowPlacement place_window(const WindowState& saved, const std::vector<ScreenRect>& displays);

}  // namespace app

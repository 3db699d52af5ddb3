#pragma once

#include <optional>
#include <string_view>

struct SDL_Window;

namespace engine {

/// What draws a window's frames: the GPU through SDL's accelerated renderer,
/// or the game's own software drawing presented straight to the window.
enum class WindowDrawing { automatic, gpu, software };

/// "auto", "gpu" or "software"; nullopt for anything else.
std::optional<WindowDrawing> parse_window_drawing(std::string_view text);

/// What the machine's graphics stack tells about OpenGL before any of it is
/// loaded (loading it is what costs).
struct GraphicsFacts {
  bool software_forced = false;  ///< the driver is told to rasterise in software
  bool gpu_device = true;        ///< a GPU device node exists (Linux), or cannot be told
  bool direct_rendering = true;  ///< the X server offers direct rendering, or it is not X
};

/// Where OpenGL would rasterise on the CPU (Mesa's llvmpipe: Xvfb, a remote
/// X display, no GPU), the game's own software drawing is faster and takes
/// about 100 MB less, the driver never loaded; everywhere else the GPU draws.
WindowDrawing choose_window_drawing(const GraphicsFacts& facts);

/// The facts for this machine and the display `window` is on.
GraphicsFacts probe_graphics(SDL_Window* window);

}  // namespace engine

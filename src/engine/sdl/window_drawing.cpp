#include "engine/sdl/window_drawing.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace engine {

namespace {

std::string lowered(const char* text) {
  std::string out = text ? text : "";
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

/// Mesa's own switches for drawing in software.
bool software_forced_by_environment() {
  const std::string always = lowered(std::getenv("LIBGL_ALWAYS_SOFTWARE"));
  if (always == "1" || always == "true" || always == "yes" || always == "y") return true;
  const std::string gallium = lowered(std::getenv("GALLIUM_DRIVER"));
  return gallium == "llvmpipe" || gallium == "softpipe" || gallium == "swrast";
}

bool has_gpu_device() {
#ifdef __linux__
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists("/dev/nvidiactl", ec)) return true;
  for (fs::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with("renderD") || name.starts_with("card")) return true;
  }
  return false;
#else
  return true;
#endif
}

/// Whether the window's X server lets clients draw on its GPU: without DRI
/// (Xvfb, Xvnc, a display over the network) Mesa falls back to llvmpipe.
/// libX11 is already loaded by SDL's X11 driver; it is looked up, not linked.
bool x_server_renders_directly(SDL_Window* window) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!window || !driver || std::strcmp(driver, "x11") != 0) return true;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  void* x11 = SDL_LoadObject("libX11.so.6");
  if (!x11) return true;
  using QueryExtension = int (*)(void*, const char*, int*, int*, int*);
  const auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(x11, "XQueryExtension"));
  bool direct = true;
  if (query) {
    direct = false;
    // NV-GLX: NVIDIA's own driver, which speaks neither DRI protocol.
    for (const char* name : std::array{"DRI3", "DRI2", "NV-GLX"}) {
      int opcode = 0, event = 0, error = 0;
      if (query(info.info.x11.display, name, &opcode, &event, &error)) direct = true;
    }
  }
  SDL_UnloadObject(x11);
  return direct;
}

}  // namespace

std::optional<WindowDrawing> parse_window_drawing(std::string_view text) {
  if (text == "auto") return WindowDrawing::automatic;
  if (text == "gpu") return WindowDrawing::gpu;
  if (text == "software") return WindowDrawing::software;
  return std::nullopt;
}

WindowDrawing choose_window_drawing(const GraphicsFacts& facts) {
  const bool cpu_gl = facts.software_forced || !facts.gpu_device || !facts.direct_rendering;
  return cpu_gl ? WindowDrawing::software : WindowDrawing::gpu;
}

GraphicsFacts probe_graphics(SDL_Window* window) {
  return {software_forced_by_environment(), has_gpu_device(), x_server_renders_directly(window)};
}

}  // namespace engine

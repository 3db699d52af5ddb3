#include "engine/sdl/shader_warm_up.h"

#include <array>
#include <cstring>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/platform/thread_priority.h"
#include "engine/sdl/sdl_handles.h"

namespace engine {

namespace {

struct Kind {
  int w = 0;  ///< 0: a box, no texture
  int h = 0;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  bool turned = false;
  bool clipped = false;
  /// Copied texel for pixel, as the game copies pictures drawn at their own
  /// size: nearest filtering, the same size only.
  bool nearest = false;
};

// One variant each, in the order a first frame is likely to need them. Sides
// of 30 are not a power of two, sides of 32 are.
constexpr std::array<Kind, 18> kKinds{{
    {0, 0, SDL_BLENDMODE_NONE},                         // the frame's backdrop
    {30, 30, SDL_BLENDMODE_BLEND, false, false, true},  // pictures and texts
    {30, 30, SDL_BLENDMODE_NONE, false, false, true},   // opaque pictures
    {0, 0, SDL_BLENDMODE_BLEND},                        // boxes and dimmers
    {30, 30, SDL_BLENDMODE_BLEND},                      // scaled pictures and texts
    {30, 30, SDL_BLENDMODE_BLEND, true},                // turned or flipped pictures
    {30, 32, SDL_BLENDMODE_BLEND, false, false, true},
    {32, 30, SDL_BLENDMODE_BLEND, false, false, true},
    {32, 32, SDL_BLENDMODE_BLEND, false, false, true},
    {30, 32, SDL_BLENDMODE_BLEND},
    {32, 30, SDL_BLENDMODE_BLEND},
    {32, 32, SDL_BLENDMODE_BLEND},
    {0, 0, SDL_BLENDMODE_BLEND, false, true},  // a letterboxed frame's boxes
    {30, 30, SDL_BLENDMODE_NONE},
    {30, 32, SDL_BLENDMODE_NONE, false, false, true},
    {32, 30, SDL_BLENDMODE_NONE, false, false, true},
    {32, 32, SDL_BLENDMODE_NONE, false, false, true},
    {32, 32, SDL_BLENDMODE_NONE},
}};
// The hidden window's side, in pixels: big enough for every kind's draws.
constexpr int kWindowSide = 64;

/// True when the current GL context is Mesa's software rasteriser, which
/// compiles a shader variant at the first draw of each kind. Drivers of real
/// GPUs, and SDL's other back ends, get no second renderer and thread.
bool compiles_on_first_draw(const char* driver) {
  if (std::strncmp(driver, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  const auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const auto* name = get && SDL_GL_GetCurrentContext() ? reinterpret_cast<const char*>(get(kGlRenderer)) : nullptr;
  return name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe"));
}

/// The index of the render driver named `name`, or -1.
int driver_index(const char* name) {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::strcmp(info.name, name) == 0) return i;
  }
  return -1;
}

void draw_box(SDL_Renderer* r, const Kind& kind) {
  const SDL_FRect box{2, 2, 20, 10};
  SDL_SetRenderDrawBlendMode(r, kind.blend);
  SDL_SetRenderDrawColor(r, 30, 60, 90, 128);
  SDL_RenderFillRectF(r, &box);
  if (kind.blend != SDL_BLENDMODE_NONE) {
    const SDL_Color tint{10, 20, 30, 128};
    const SDL_Vertex tri[3] = {{{0, 0}, tint, {0, 0}}, {{20, 0}, tint, {1, 0}}, {{0, 20}, tint, {0, 1}}};
    SDL_RenderGeometry(r, nullptr, tri, 3, nullptr, 0);
  }
}

void draw_copy(SDL_Renderer* r, const Kind& kind) {
  sdl::Texture t(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kind.w, kind.h));
  if (!t) return;
  SDL_SetTextureScaleMode(t.get(), kind.nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(t.get(), kind.blend);
  const SDL_FRect same{1, 1, static_cast<float>(kind.w), static_cast<float>(kind.h)};
  const SDL_FRect scaled{1.5f, 1.5f, static_cast<float>(kind.w) * 1.7f, static_cast<float>(kind.h) * 0.6f};
  if (kind.nearest) {
    SDL_RenderCopyF(r, t.get(), nullptr, &same);
  } else if (kind.turned) {
    SDL_RenderCopyExF(r, t.get(), nullptr, &scaled, 12.0, nullptr, SDL_FLIP_HORIZONTAL);
  } else {
    SDL_RenderCopyF(r, t.get(), nullptr, &same);
    SDL_SetTextureAlphaMod(t.get(), 180);
    SDL_RenderCopyF(r, t.get(), nullptr, &scaled);
  }
  // The draws reach the driver while the texture lives.
  SDL_RenderFlush(r);
}

void draw_kind(SDL_Renderer* r, const Kind& kind) {
  const SDL_Rect clip{0, 0, 16, 16};
  SDL_RenderSetClipRect(r, kind.clipped ? &clip : nullptr);
  if (kind.w == 0) {
    draw_box(r, kind);
  } else {
    draw_copy(r, kind);
  }
  SDL_RenderFlush(r);
}

}  // namespace

ShaderWarmUp::ShaderWarmUp(SDL_Window* window, SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (!window || !renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
      (info.flags & SDL_RENDERER_SOFTWARE) != 0 || !compiles_on_first_draw(info.name)) {
    return;
  }
  const Uint32 gl = (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) != 0 ? SDL_WINDOW_OPENGL : 0;
  hidden_ = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWindowSide, kWindowSide,
                             SDL_WINDOW_HIDDEN | gl);
  if (!hidden_) return;
  driver_index_ = driver_index(info.name);
  // The renderers are made on the worker too: making one costs llvmpipe tens
  // of milliseconds, which would otherwise delay the game's first frame.
  thread_ = std::thread([this] { run(); });
}

ShaderWarmUp::~ShaderWarmUp() { stop(); }

void ShaderWarmUp::run() {
  lower_this_thread_priority();
  const bool gl = (SDL_GetWindowFlags(hidden_) & SDL_WINDOW_OPENGL) != 0;
  auto fresh_renderer = [this] {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = SDL_CreateRenderer(hidden_, driver_index_, SDL_RENDERER_ACCELERATED);
    return renderer_ != nullptr;
  };
  // Every kind in one renderer, in the order a first launch's frames need
  // them; then each kind again first in a renderer of its own (see the class
  // comment).
  if (!stopping_ && fresh_renderer()) {
    for (const Kind& kind : kKinds) {
      if (stopping_) break;
      draw_kind(renderer_, kind);
    }
  }
  for (const Kind& kind : kKinds) {
    if (stopping_ || !fresh_renderer()) break;
    draw_kind(renderer_, kind);
  }
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (gl) SDL_GL_MakeCurrent(hidden_, nullptr);
#ifdef __GLIBC__
  // The contexts' memory is free now, but the heaps keep it (about 10 MB
  // with the title up): handed back to the system.
  malloc_trim(0);
#endif
  // SDL keeps a thread's error text in storage of its own, freed by itself
  // only for threads it started.
  SDL_TLSCleanup();
  finished_ = true;
}

void ShaderWarmUp::collect() {
  if (finished_) stop();
}

void ShaderWarmUp::stop() {
  if (!thread_.joinable() && !renderer_ && !hidden_) return;
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (hidden_) SDL_DestroyWindow(hidden_);
  renderer_ = nullptr;
  hidden_ = nullptr;
}

}  // namespace engine

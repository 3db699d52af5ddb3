#pragma once

#include <atomic>
#include <thread>

#include <SDL.h>

namespace engine {

/// Has the driver compile its shaders before the game needs them, on a
/// thread of its own. A driver that compiles shader variants on first use
/// (Mesa's llvmpipe: 20 to 75 ms each, in the thread that draws) would
/// otherwise stall the first frames of a launch and the first scene switches.
///
/// A second renderer of the same kind, on a hidden window, draws every kind
/// of copy and fill the game's frames are made of once: boxes, pictures and
/// texts blended or copied, texel for pixel or scaled, turned, clipped, with
/// sides of a power of two or not (llvmpipe keys its variants on the blend,
/// the filter, the texture's format and whether each side is a power of
/// two). The driver keeps what it compiles in its shader cache on disk (Mesa
/// does), where the game's own renderer finds it at its first draw of that
/// kind, and at every later launch.
///
/// The key a variant is kept under on disk also depends on the context's
/// history: a context that has compiled a variant of a shader asks for the
/// later ones under other keys than one that found all its variants on disk.
/// On a first launch the game's renderer compiles a few variants of its own
/// (its first frames race the warm-up); on a later launch it compiles none.
/// So every kind is drawn twice: all in one renderer, as a first launch's
/// game asks for them, then each first in a renderer of its own, as a later
/// launch's game asks for them (with only the first pass, a later launch
/// compiled a variant at its first switch to the farm: 55 to 110 ms).
///
/// Only Mesa's software rasterisers (llvmpipe, softpipe) get it: real GPUs'
/// drivers and SDL's software renderer have nothing to gain, and nothing
/// happens when a second renderer cannot be made. Made and collected on the
/// thread that owns `window`, which also makes the hidden window; the worker
/// makes, draws and lets go of its own renderers, so the game's first frame
/// waits for none of them.
class ShaderWarmUp {
 public:
  ShaderWarmUp(SDL_Window* window, SDL_Renderer* renderer);
  /// Waits for the kind in hand to finish, then frees the second renderer.
  ~ShaderWarmUp();
  ShaderWarmUp(const ShaderWarmUp&) = delete;
  ShaderWarmUp& operator=(const ShaderWarmUp&) = delete;

  /// True while the worker draws.
  bool running() const { return thread_.joinable() && !finished_; }
  /// Frees the second renderer and its window once the worker is done.
  void collect();

 private:
  void run();
  void stop();

  SDL_Window* hidden_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;  ///< the worker's; it lets the last one go itself
  int driver_index_ = -1;
  std::atomic<bool> finished_{false};
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace engine

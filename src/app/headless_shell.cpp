/*
 * Plays the game without a window in three ways: a set number of frames followed by a picture, a
 * script of commands, or a stretch of game time. The three functions build a headless GameHost,
 * start the chosen scene and step the engine by options.dt, directly or through ScriptRunner.
 * Pictures go through one Photographer, which presents the engine's current draw list on an
 * offscreen renderer.
 */
#include "app/headless_shell.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/game_host.h"
#include "app/script_runner.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/render/sprite_catalog.h"

namespace app {

namespace {

/// Draws the engine's last frame offscreen and saves it, on demand.
class Photographer {
 public:
  explicit Photographer(const std::filesystem::path& assets) : catalog_(assets / "sprites") {}
  void shoot(const engine::Engine& engine, const std::filesystem::path& file) {
    // Made at the first shot and kept for later ones, so a script without pictures creates no
    // renderer.
    if (!renderer_) renderer_ = engine::SdlRenderer::offscreen(catalog_);
    renderer_->present(engine.draw_list());
    if (!renderer_->save_png(file)) throw std::runtime_error("cannot write " + file.string());
  }

 private:
  // Declared before renderer_, so it is built first and destroyed after the renderer that was
  // given it.
  engine::SpriteCatalog catalog_;
  std::unique_ptr<engine::SdlRenderer> renderer_;
};

}  // namespace

int run_screenshot(const Options& options, const std::filesystem::path& assets) {
  GameHost host(options, assets, GameHost::Mode::headless);
  host.start(options.scene);
  for (int i = 0; i < options.frames && !host.engine().quit_requested(); ++i) host.engine().step(options.dt);
  Photographer camera(assets);
  camera.shoot(host.engine(), *options.screenshot);
  return kExitOk;
}

int run_script(const Options& options, const std::filesystem::path& assets) {
  std::ifstream script(*options.script);
  // Checked before the host is built, so a mistyped path costs no game start.
  if (!script) {
    std::cerr << "cannot open script " << *options.script << "\n";
    return kExitUsage;
  }
  GameHost host(options, assets, GameHost::Mode::headless);
  host.start(options.scene);
  Photographer camera(assets);
  // The callback holds camera and host by reference; both are declared earlier and so outlive the
  // runner.
  ScriptRunner runner(host, options.dt, std::cout,
                      [&](const std::string& file) { camera.shoot(host.engine(), file); });
  try {
    runner.run(script);
  } catch (const ScriptError& e) {
    // Puts the script's output out ahead of the error message, so the two stay in order on a
    // shared terminal.
    std::cout.flush();
    std::cerr << e.what() << "\n";
    return kExitUsage;
  }
  return kExitOk;
}

int run_headless(const Options& options, const std::filesystem::path& assets) {
  GameHost host(options, assets, GameHost::Mode::headless);
  host.start(options.scene);
  // Rounds up to whole frames: 1 second at a dt of 0.3 gives 4 frames, and the default of 0
  // seconds gives none.
  const auto frames = static_cast<long long>(std::ceil(options.run_seconds / options.dt));
  for (long long i = 0; i < frames && !host.engine().quit_requested(); ++i) host.engine().step(options.dt);
  return kExitOk;
}

}  // namespace app

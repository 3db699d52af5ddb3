/*
 * Keeps one platform pointer for the whole program, with a static desktop object behind it as the
 * fallback. A shell has to install its own before start::awake asks for the screen.
 */
#include "game/title/screen_platform.h"

namespace game {

namespace {

class desktop_screen final : public screen_platform {
 public:
  int screen_width() const override { return kFrameWidth; }
  void set_resolution(Resolution, bool) override {}

 private:
  static constexpr int kFrameWidth = 1280;
};

desktop_screen desktop;
screen_platform* installed = nullptr;

}  // namespace

screen_platform& current_screen_platform() { return installed ? *installed : desktop; }

void install_screen_platform(screen_platform* platform) { installed = platform; }

}  // namespace game

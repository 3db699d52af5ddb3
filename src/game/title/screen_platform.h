#pragma once

#include "game/title/landscape_resolution.h"

namespace game {

/// The device screen as the title needs it. A phone shell fixes the
/// resolution here; the desktop keeps the player's window (the engine already
/// letterboxes its 16:9 frame in any window), so the desktop hook does nothing.
class screen_platform {
 public:
  virtual ~screen_platform() = default;
  virtual int screen_width() const = 0;
  virtual void set_resolution(Resolution resolution, bool full_screen) = 0;
};

/// The platform in use: the desktop's, which changes nothing, unless a shell
/// installed its own.
screen_platform& current_screen_platform();
/// Installs `platform` (not owned; it must outlive its use). Null puts the
/// desktop one back.
void install_screen_platform(screen_platform* platform);

}  // namespace game

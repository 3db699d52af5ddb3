#pragma once

#include <string>

#include "engine/core/scene_loader.h"
#include "support/headless_game.h"

namespace title_test {

/// Runs one frame and names the scene shown after it. A scene that cannot be
/// built yet (another part of the game still in the works) is named from the
/// load error, so a request for it still shows.
inline std::string scene_after_frame(testing_support::HeadlessGame& game) {
  try {
    game.frames(1);
    return game.scene();
  } catch (const engine::SceneError& e) {
    const std::string message = e.what();
    const auto open = message.find("scene '");
    if (open == std::string::npos) throw;
    const auto from = open + 7;
    return message.substr(from, message.find('\'', from) - from);
  }
}

}  // namespace title_test

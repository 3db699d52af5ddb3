#pragma once

namespace game {

struct Resolution {
  int width = 0;
  int height = 0;
  friend bool operator==(Resolution, Resolution) = default;
};

/// A 16:9 landscape resolution as wide as the screen; the height is rounded
/// toward zero, as integer division does.
Resolution landscape_resolution(int width);

}  // namespace game

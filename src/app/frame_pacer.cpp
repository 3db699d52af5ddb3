#include "app/frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace app {

int FramePacer::advance(double real_seconds) {
  double dt = std::max(0.0, real_seconds);
  const double whole = std::round(dt / kFrame);
  if (whole >= 1 && std::abs(dt - whole * kFrame) < kSnap) dt = whole * kFrame;
  backlog_ += dt;
  // A hair below a whole frame after rounding counts as the frame.
  int frames = static_cast<int>(std::floor((backlog_ + 1e-9) / kFrame));
  if (frames > kMaxFramesPerDraw) {
    backlog_ = 0;
    return kMaxFramesPerDraw;
  }
  backlog_ = std::max(0.0, backlog_ - frames * kFrame);
  return frames;
}

}  // namespace app

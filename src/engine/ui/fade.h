#pragma once

#include <vector>

#include "engine/core/routine.h"

namespace engine {

class Graphic;

/// How a fade moves a graphic's opacity (the alpha of its colour; the colour
/// itself stays). Two shapes:
/// - stepped: the opacity starts at `from` and moves by `step` towards `to`
///   after each hold of `hold` seconds, summed in single precision, for as
///   long as it has not passed `to`;
/// - smooth: one value a frame for `seconds`, by elapsed frame time.
struct Fade {
  float from = 1;
  float to = 0;
  float step = 0;     ///< stepped only: the size of a step, above 0
  double hold = 0;    ///< stepped only: how long each value is shown
  double seconds = 0; ///< smooth only: how long the whole fade takes

  static constexpr Fade stepped(float from, float to, float step, double hold) { return {from, to, step, hold, 0}; }
  static constexpr Fade smooth(float from, float to, double seconds) { return {from, to, 0, 0, seconds}; }
  bool is_stepped() const { return step > 0; }
  /// The opacities a stepped fade sets, in order. From 1 to 0 by 0.1 they are
  /// 1, 0.9, ... down to about 0.1: ten values, never 0, as the eleventh sum
  /// lands just below 0. Empty for a smooth fade.
  std::vector<float> steps() const;
};

/// Fades `graphic` as `how` says; co_await it, or start it as a routine.
///
/// Stepped: sets each value of how.steps() and waits how.hold seconds after
/// each, so ten steps of 0.1 s take 1 s. Smooth: sets `from`, then each frame,
/// the one it starts in included, adds that frame's time to t, sets
/// from + (to - from) * clamp(t / seconds, 0, 1) and waits one frame, for as
/// long as the graphic's opacity has not reached `to`; it reads the graphic,
/// so another writer of the same opacity can end or hold it. Time is summed in
/// single precision: a fade of 1 s started in a frame of 1/60 s sets 1/60 in
/// that frame, just under 1 in the sixtieth, 1 in the sixty-first, and ends
/// in the sixty-second.
///
/// The graphic is watched, not owned: if it is destroyed the fade ends; a
/// null graphic ends it at once.
Routine fade(Graphic* graphic, Fade how);

}  // namespace engine

/*
 * Runs an opacity fade as a routine, one write per held value or per frame; the graphic is kept as
 * a weak reference and looked up again after each wait.
 */
#include "engine/ui/fade.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/weak.h"
#include "engine/ui/graphic.h"

namespace engine {

std::vector<float> Fade::steps() const {
  std::vector<float> values;
  if (!is_stepped()) return values;
  if (from <= to) {
    for (float a = from; a <= to; a += step) values.push_back(a);
  } else {
    for (float a = from; a >= to; a -= step) values.push_back(a);
  }
  return values;
}

Routine fade(Graphic* graphic, Fade how) {
  const Weak<Graphic> target = graphic;
  if (!target) co_return;
  if (how.is_stepped()) {
    for (const float a : how.steps()) {
      Graphic* g = target.get();
      if (!g) co_return;
      g->color.a = a;
      co_await wait_seconds(how.hold);
    }
    co_return;
  }
  // With equal ends this is false and the loop below does not run.
  const bool rising = how.from < how.to;
  const auto seconds = static_cast<float>(how.seconds);
  graphic->color.a = how.from;
  float t = 0;
  for (Graphic* g = target.get(); g && (rising ? g->color.a < how.to : g->color.a > how.to); g = target.get()) {
    t += g->engine().delta_time();
    // A duration of zero or less sets the end value in the first pass and avoids a division by
    // zero.
    const float k = seconds > 0 ? std::clamp(t / seconds, 0.0f, 1.0f) : 1.0f;
    g->color.a = how.from + (how.to - how.from) * k;
    co_await next_frame();
  }
}

}  // namespace engine

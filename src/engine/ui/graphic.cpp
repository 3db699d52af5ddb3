#include "engine/ui/graphic.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/ui/frame.h"

namespace engine {

void Graphic::place(DrawCommand& cmd, const Affine& to_frame) const {
  const Rect r = game_object().local_rect();
  const Vec2 c = to_frame.apply(r.center());
  const Vec2 px = frame_to_pixels(c);
  // Most graphics are not turned: with b at zero, hypot and atan2 give |a| and b exactly.
  const bool upright = to_frame.b == 0 && to_frame.a > 0;
  const float sx = upright ? to_frame.a : std::hypot(to_frame.a, to_frame.b);
  const float det = to_frame.a * to_frame.d - to_frame.b * to_frame.c;
  const float sy = sx == 0 ? 0 : det / sx;
  const Vec2 size = r.size();
  cmd.center_x = px.x;
  cmd.center_y = px.y;
  cmd.width = size.x * sx;
  cmd.height = size.y * sy;
  // Counter-clockwise in the y-up frame is clockwise-negative on screen.
  const float turn = upright ? to_frame.b : std::atan2(to_frame.b, to_frame.a);
  cmd.angle_deg = -turn * 180.0f / std::numbers::pi_v<float>;
}

}  // namespace engine

/*
 * Turns an object's position, rotation and scale into an affine matrix, and inverts such matrices
 * to map points back.
 */
#include "engine/core/transform.h"

#include <numbers>

namespace engine {

Affine Affine::inverse() const {
  const float det = a * d - b * c;
  // Zero scale on an axis gives det 0; the all-zero map returned then avoids dividing by zero.
  if (det == 0) return {0, 0, 0, 0, 0, 0};
  const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine Affine::rotate_scale(float degrees, Vec2 scale) {
  if (degrees == 0) return {scale.x, 0, 0, scale.y, 0, 0};
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  const float cs = std::cos(r), sn = std::sin(r);
  return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, 0, 0};
}

Affine Transform::local_matrix() const {
  Affine m = Affine::rotate_scale(rotation, {local_scale.x, local_scale.y});
  m.tx = local_position.x;
  m.ty = local_position.y;
  return m;
}

}  // namespace engine

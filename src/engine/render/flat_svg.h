#pragma once

#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

/// The colour of an SVG that is nothing but one plain rectangle filling its
/// whole view box (a backdrop, a dimmer, a bar), so it can be drawn as a
/// filled box instead of a picture. nullopt for anything else: strokes,
/// rounded corners, transforms, gradients, a second shape, a rectangle that
/// leaves part of the view uncovered, or markup this check does not know.
std::optional<Color> flat_svg_color(std::string_view svg);

}  // namespace engine

#pragma once

#include "engine/core/routine.h"

namespace engine {
class Image;
}

namespace game {

/// The money-gained picture of both sell pages after a sale: shown opaque,
/// it rises 9 units from (426, 312) in ten steps of 0.0001 s, then fades out.
/// `picture` may be null (nothing happens); it must outlive the routine.
engine::Routine money_gain_effect(engine::Image* picture);

/// Fades `image` from opaque white in steps of 0.1 alpha, one step per `sec`
/// seconds (0: one step a frame), and hides it at the first negative alpha.
engine::Routine fade_out_image(engine::Image* image, float sec);

}  // namespace game

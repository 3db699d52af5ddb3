#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/recipe.h"

namespace engine::synth {

/// Renders one note of `voice` in mono: held for `gate` seconds, then its
/// release. `pitch` is the base frequency over time from the note's start
/// (at least one point); the voice's own sweep and vibrato ride on top.
/// `seed` feeds the noise, so equal arguments give equal samples.
std::vector<float> render_note(const Voice& voice, const std::vector<PitchPoint>& pitch, double gate,
                               std::uint64_t seed);

}  // namespace engine::synth

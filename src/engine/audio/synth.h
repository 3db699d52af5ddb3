#pragma once

#include <string_view>

#include "engine/audio/pcm_clip.h"
#include "engine/audio/recipe.h"

namespace engine {

/// Renders a recipe to 16-bit stereo at kSampleRate. The result has exactly
/// synth::clip_frames(recipe) frames, peaks at the recipe's peak_db, and is
/// the same on every run and with any number of threads. A loop's tail is
/// folded onto its start so it repeats without a seam. `applied_gain`, if
/// given, receives the scale that took the raw mix to peak_db (for comparing
/// stems of a mix). Music renders on `threads` threads (0: a few, by the
/// machine), block by block, holding little more than the finished clip.
PcmClip render_recipe(const synth::Recipe& recipe, double* applied_gain = nullptr, int threads = 0);

/// Parses and renders recipe JSON; throws RecipeError.
PcmClip render_recipe_text(std::string_view json_text, std::string_view where = {});

}  // namespace engine

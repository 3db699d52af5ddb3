#include <gtest/gtest.h>

#include "engine/audio/recipe.h"
#include "engine/audio/synth.h"

namespace {

// Two seconds of music with everything that is mixed in blocks: notes that
// cross blocks, surf, a cue, a ping-pong echo reaching back past a block,
// reverb, and a loop tail folded onto the start.
constexpr const char* kPiece = R"({
  "type": "music", "loop": true, "seed": 5, "tempo": 120, "beats_per_bar": 4, "bars": 1,
  "instruments": {
    "pluck": {"wave": "pluck", "envelope": {"attack": 0.002, "decay": 0, "sustain": 1, "release": 0.3}},
    "pad": {"wave": "saw", "envelope": {"attack": 0.2, "decay": 0.2, "sustain": 0.8, "release": 0.6},
            "filter": {"type": "lowpass", "cutoff": 1200}}
  },
  "tracks": [
    {"instrument": "pluck", "volume": 0.5, "pan": -0.4, "echo": 0.6, "reverb": 0.3, "humanize": 0.01,
     "bars": ["C4:0.5 E4:0.5 G4:0.5 C5:0.5 G4:1 E4:1"]},
    {"instrument": "pad", "volume": 0.2, "pan": 0.3, "reverb": 0.5, "bars": ["C3+G3:4"]}
  ],
  "beds": [{"period_beats": 4, "cutoff": [300, 1500], "volume": 0.3, "reverb": 0.3}],
  "cues": [{"beat": 1, "layers": [{"wave": "sine", "freq": 1800, "duration": 0.2, "volume": 0.1, "pan": 0.5}]}],
  "echo": {"delay": 0.45, "repeats": 3, "decay": 0.5, "mix": 0.4, "pingpong": true},
  "reverb": {"decay": 1.2, "damp": 0.4, "mix": 0.3}
})";

TEST(SynthThreads, AClipIsTheSameToTheBitOnOneThreadOrMany) {
  const auto recipe = engine::synth::parse_recipe(kPiece, "piece");
  const engine::PcmClip one = engine::render_recipe(recipe, nullptr, 1);
  for (int threads : {2, 4}) {
    const engine::PcmClip many = engine::render_recipe(recipe, nullptr, threads);
    EXPECT_EQ(many.samples, one.samples) << threads << " threads";
  }
  // Not silence: the comparison above compares something.
  int loudest = 0;
  for (auto s : one.samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  EXPECT_GT(loudest, 10000);
}

}  // namespace

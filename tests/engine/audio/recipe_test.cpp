/*
 * These tests take JSON recipes through parsing, length calculation and rendering, and check that
 * the stages agree. Lengths worked out by hand are compared with the predicted frame count and
 * then with the rendered clip. Loops are checked by listening for a note's release at the start of
 * the clip. Faulty recipes are written to a temporary directory, where a library must report them
 * one by one and still load the good one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/audio/clip_library.h"
#include "engine/audio/recipe.h"
#include "engine/audio/synth.h"
#include "test_recipes.h"

namespace {

using engine::synth::parse_recipe;

// LOOP is a placeholder, so this text is not valid JSON until tune() has replaced it. The piece
// combines pitched and noise instruments, a transposed pattern, a kit, a bed, a cue, echo and
// reverb, so that its length depends on several tails at once.
constexpr const char* kTune = R"({
  "type": "music", "tempo": 120, "bars": 2, "loop": LOOP,
  "instruments": {
    "bell": {"partials": [[1, 1], [2.76, 0.3, 0.2]], "envelope": {"attack": 0.002, "decay": 0.4, "sustain": 0.2, "release": 0.9}},
    "kick": {"pitch": 110, "sweep": {"semitones": -20, "time": 0.08}, "envelope": {"decay": 0.2, "sustain": 0, "release": 0.05}},
    "hat": {"wave": "noise", "filter": {"type": "highpass", "cutoff": 7000}, "envelope": {"decay": 0.04, "sustain": 0, "release": 0.02}}
  },
  "patterns": {"tune": ["C5:1 E5:0.5 G5:0.5 A5:1 R:1", "G5+C6:2 R:1 E5:1"]},
  "tracks": [
    {"instrument": "bell", "bars": ["=tune"], "humanize": 0.01, "velocity_jitter": 0.2},
    {"instrument": "bell", "bars": ["=tune-12"], "pan": -0.5},
    {"kit": {"k": "kick", "h": "hat"}, "bars": ["k+h:1 h:1 k:1 h:0.5*2", "k:1 h:1 k+h:1 h:1"]}
  ],
  "beds": [{"period_beats": 4, "cutoff": [300, 1200], "volume": 0.05}],
  "cues": [{"beat": 7, "layers": [{"freq": [[0, 1500], [0.1, 2300], [0.4, 1100]], "duration": 0.5, "pan": 0.6}]}],
  "echo": {"delay_beats": 0.75, "repeats": 2, "mix": 0.2},
  "reverb": {"decay": 1.2, "mix": 0.25}
})";

std::string tune(bool loop) {
  std::string text = kTune;
  // The 4 is the length of the placeholder, which stands in the text once.
  text.replace(text.find("LOOP"), 4, loop ? "true" : "false");
  return text;
}

TEST(Recipe, LengthWorkedOutWithoutRenderingMatchesTheRender) {
  struct Case {
    const char* label;
    std::string json;
    double seconds;  // worked out by hand from the recipe
  };
  // An effect lasts until its latest layer has released, plus the echo and reverb tails. Four
  // notes are spaced by three intervals, so that case is 0.18 + 0.1 + 0.25 = 0.53 seconds. A loop
  // has no tail in its length: 2 bars of 4 beats at 0.5 seconds make exactly 4 seconds.
  const Case cases[] = {
      {"single note", R"({"type":"effect","layers":[{"duration":0.3,"envelope":{"release":0.2}}]})", 0.5},
      {"repeats, echo and reverb",
       R"({"type":"effect","layers":[
            {"wave":"square","freq":"E6","duration":0.05,"repeat":3,"interval":0.08,"envelope":{"release":0.03}},
            {"wave":"noise","start":0.05,"duration":0.1,"envelope":{"release":0.05}}],
          "echo":{"delay":0.1,"repeats":2,"mix":0.3},"reverb":{"decay":0.5,"mix":0.2}})",
       // the square ends last: 2 * 0.08 + 0.05 + 0.03 = 0.24; tails 0.2 + 0.5
       0.24 + 0.2 + 0.5},
      {"notes set the repeats", R"({"type":"effect","layers":[{"notes":["C6","E6","G6","C7"],"interval":0.06,"duration":0.1,"envelope":{"release":0.25}}]})",
       3 * 0.06 + 0.1 + 0.25},
      {"looping music is exactly its bars", tune(true), 2 * 4 * 0.5},
      // Bell release 0.9 after the last bell note (ends at 4 s) plus 0.01 jitter
      // outlasts the cue; then echo (2 x 0.375 s) and reverb.
      {"one-shot music rings out", tune(false), 4.0 + 0.01 + 0.9 + 0.75 + 1.2},
  };
  for (const auto& c : cases) {
    auto recipe = parse_recipe(c.json, c.label);
    std::size_t frames = engine::synth::clip_frames(recipe);
    // The count is rounded to the nearest frame, so the prediction has to round the same way and
    // not truncate.
    EXPECT_EQ(frames, static_cast<std::size_t>(std::llround(c.seconds * engine::kSampleRate))) << c.label;
    engine::PcmClip clip = engine::render_recipe(recipe);
    // The render must fill exactly the predicted number of frames, because callers use the length
    // before any samples exist.
    EXPECT_EQ(clip.frames(), frames) << c.label;
    EXPECT_EQ(clip.loop, recipe.loop) << c.label;
  }
}

TEST(Recipe, RenderIsDeterministicAndLoopsCarryTheirTailToTheStart) {
  auto a = engine::render_recipe_text(tune(true));
  auto b = engine::render_recipe_text(tune(true));
  // The tune uses timing and velocity jitter and noise, so equal samples show that the randomness
  // repeats from one render to the next.
  EXPECT_EQ(a.samples, b.samples);

  // One long note in the last beat only: its ring must come round to the start.
  auto tail = engine::render_recipe_text(R"({"type":"music","tempo":120,"bars":1,"loop":true,
      "instruments":{"pad":{"envelope":{"attack":0.01,"sustain":1,"release":1.0}}},
      "tracks":[{"instrument":"pad","gate":1,"bars":["R:3 B4:1"]}]})");
  // Gives the loudest sample of either ear between two frames, as a fraction of full scale. Frames
  // are doubled into sample indexes because the ears are interleaved.
  auto level = [&tail](std::size_t from, std::size_t to) {
    double peak = 0;
    for (std::size_t i = from * 2; i < to * 2; ++i) {
      peak = std::max(peak, std::abs(tail.samples[i] / 32768.0));
    }
    return peak;
  };
  // The bar opens with three beats of rest, so sound in the first 2,000 frames can only be the
  // last note's release folded round.
  EXPECT_GT(level(0, 2000), 0.2) << "the release heard at the loop's start";
  EXPECT_GT(level(tail.frames() - 2000, tail.frames()), 0.2);
  // Seamless: the jump across the loop point is no larger than the steps
  // inside the clip (an unfolded loop would jump by the whole amplitude).
  for (std::size_t ear = 0; ear < 2; ++ear) {
    // The allowance is relative to the steepest step in the same ear, so it does not depend on how
    // loud the clip is; the extra tenth leaves room for a join slightly steeper than the rest.
    EXPECT_LE(tides_test::loop_jump(tail, ear), 1.1 * tides_test::largest_step(tail, ear)) << "ear " << ear;
  }
}

TEST(Recipe, EveryMistakeIsReportedWithFileAndPlace) {
  struct Case {
    const char* file;
    const char* json;
    const char* message;
  };
  // Each recipe holds one mistake, and the expected text is a fragment of the message, often with
  // the path to the faulty value. In short_bar.json the notes last 1 + 2 = 3 beats against the
  // default bar of 4. In swells.json a 3-beat swell does not divide the 4-beat loop, so it could
  // not join up at the loop point.
  const Case cases[] = {
      {"cut_off.json", R"({"type":"effect","layers":[)", "not valid JSON"},
      {"typo.json", R"({"type":"effect","layers":[{"duration":0.1,"envelope":{"atack":0.01}}]})", "layers[0].envelope: unknown key 'atack'"},
      {"no_type.json", R"({"layers":[]})", "missing 'type'"},
      {"range.json", R"({"type":"effect","layers":[{"duration":0.1,"pan":3}]})", "layers[0].pan: 3 is outside -1..1"},
      {"wave.json", R"({"type":"effect","layers":[{"duration":0.1,"wave":"sinus"}]})", "wave must be"},
      {"short_bar.json", R"({"type":"music","tempo":90,"bars":1,"instruments":{"a":{}},"tracks":[{"instrument":"a","bars":["C4:1 D4:2"]}]})",
       "bar 1 \"C4:1 D4:2\": has 3 beats, a bar has 4"},
      {"bad_note.json", R"({"type":"music","tempo":90,"bars":1,"instruments":{"a":{}},"tracks":[{"instrument":"a","bars":["H4:4"]}]})",
       "'H4' is not a note name"},
      {"who.json", R"({"type":"music","tempo":90,"bars":1,"instruments":{"a":{}},"tracks":[{"instrument":"b","bars":["C4:4"]}]})",
       "tracks[0].instrument: no instrument named 'b'"},
      {"long.json", R"({"type":"music","tempo":90,"bars":1,"instruments":{"a":{}},"tracks":[{"instrument":"a","bars":["C4:4","C4:4"]}]})",
       "the track runs 2 bars but the piece has 1"},
      {"pattern.json", R"({"type":"music","tempo":90,"bars":1,"instruments":{"a":{}},"tracks":[{"instrument":"a","bars":["=verse"]}]})",
       "no pattern named 'verse'"},
      {"swells.json", R"({"type":"music","tempo":90,"bars":1,"loop":true,"instruments":{"a":{}},"tracks":[],"beds":[{"period_beats":3,"cutoff":[200,900]}]})",
       "whole number of swells"},
      {"repeat.json", R"({"type":"effect","layers":[{"duration":0.1,"repeat":3}]})", "repeat needs an interval"},
  };
  // The process id keeps test runs going on at the same time out of each other's files.
  auto dir = std::filesystem::temp_directory_path() / ("tides_bad_recipes_" + std::to_string(::getpid()));
  // Leftover files would be loaded too and upset the counts below.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  for (const auto& c : cases) {
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the library reads it.
    std::ofstream(dir / c.file) << c.json;
  }
  std::ofstream(dir / "good.json") << R"({"type":"effect","layers":[{"duration":0.1}]})";

  engine::ClipLibrary library(dir);
  EXPECT_TRUE(library.contains("good")) << "one bad recipe must not take the others down";
  EXPECT_EQ(library.names().size(), 1u);
  // One error per bad file is required; a recipe reported twice would fail here.
  ASSERT_EQ(library.errors().size(), std::size(cases));
  for (const auto& c : cases) {
    bool found = false;
    for (const auto& e : library.errors()) {
      // Searching backwards from position 0 can match only at the start, so this tests whether the
      // error begins with the file name.
      if (e.rfind(std::string(c.file) + ": ", 0) == 0) {
        found = true;
        EXPECT_NE(e.find(c.message), std::string::npos) << "got: " << e;
      }
    }
    EXPECT_TRUE(found) << c.file << " was not reported";
  }
  // Loading a single recipe directly throws, whereas the library above collects its errors and
  // carries on.
  EXPECT_THROW(engine::synth::load_recipe(dir / "missing.json"), engine::RecipeError);
  std::filesystem::remove_all(dir);
}

}  // namespace

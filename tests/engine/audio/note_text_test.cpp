/*
 * The tests cover the note notation from single names up to whole bars. A name becomes a MIDI
 * number and then a frequency, while a bar's tokens are laid end to end, each starting where the
 * previous one stopped. Bad names give an empty result, but a bad token in a bar throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/audio/note_text.h"

namespace {

using engine::synth::parse_bar;

TEST(NoteText, NoteNamesMapToMidiNumbers) {
  struct Case {
    const char* name;
    int midi;
  };
  // The number is 12 * (octave + 1) plus the semitone above C, so Bb0 is 12 + 10 = 22. A flat on C
  // crosses into the octave below, which makes Cb4 the same as B3.
  const Case cases[] = {{"C4", 60}, {"A4", 69}, {"C#4", 61}, {"Db4", 61}, {"B3", 59}, {"Cb4", 59},
                        {"E5", 76}, {"G2", 43}, {"Bb0", 22}, {"C-1", 0}};
  for (const auto& c : cases) {
    auto midi = engine::synth::note_number(c.name);
    ASSERT_TRUE(midi.has_value()) << c.name;
    EXPECT_EQ(*midi, c.midi) << c.name;
  }
  for (const char* bad : {"H4", "C", "c4", "C#", "Cx4", "C44", "R", ""}) {
    EXPECT_FALSE(engine::synth::note_number(bad).has_value()) << bad;
  }
  EXPECT_NEAR(engine::synth::midi_to_hz(69), 440.0, 1e-9);
  EXPECT_NEAR(engine::synth::midi_to_hz(60), 261.6256, 1e-4);
}

TEST(NoteText, BarTokensGiveTimedHits) {
  // A token is names joined by "+", then ":" and beats, with an optional "@" velocity and "*"
  // repeat count. The lengths add up to 1 + 0.5 + 0.5 + 3 * 1/3 = 3 beats.
  auto bar = parse_bar("C4:1 E4+G4:0.5@0.7 R:0.5  h:1/3*3 ");
  EXPECT_NEAR(bar.beats, 3.0, 1e-9);
  ASSERT_EQ(bar.hits.size(), 5u);  // the rest sounds nothing
  struct Expect {
    double beat;
    double beats;
    std::vector<std::string> names;
    double velocity;
  };
  // The rest still takes up time: the chord ends at 1.5 and the first "h" starts at 2.
  const Expect expect[] = {{0, 1, {"C4"}, 1},         {1, 0.5, {"E4", "G4"}, 0.7}, {2, 1.0 / 3, {"h"}, 1},
                           {2 + 1.0 / 3, 1.0 / 3, {"h"}, 1}, {2 + 2.0 / 3, 1.0 / 3, {"h"}, 1}};
  for (std::size_t i = 0; i < bar.hits.size(); ++i) {
    EXPECT_NEAR(bar.hits[i].beat, expect[i].beat, 1e-9) << i;
    EXPECT_NEAR(bar.hits[i].beats, expect[i].beats, 1e-9) << i;
    EXPECT_EQ(bar.hits[i].names, expect[i].names) << i;
    EXPECT_DOUBLE_EQ(bar.hits[i].velocity, expect[i].velocity) << i;
  }
}

TEST(NoteText, MalformedTokensAreNamedInTheError) {
  const char* bad[] = {"C4", "C4:0", "C4:-1", "C4:x", "C4:1@1.5", "C4:1/0", "C4:1*0", "C4+:1", ":1", "C4:1*2.5"};
  for (const char* text : bad) {
    try {
      // A valid token goes first, so the message has to pick out the faulty one.
      parse_bar(std::string("G4:1 ") + text);
      ADD_FAILURE() << "accepted " << text;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("'") + text + "'"), std::string::npos) << e.what();
    }
  }
}

}  // namespace

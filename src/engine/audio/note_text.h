#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::synth {

/// MIDI number of a note name: "C4" is 60, "A4" 69; sharps "F#3", flats
/// "Bb2". nullopt when the text is not a note name.
std::optional<int> note_number(std::string_view name);

double midi_to_hz(double midi);

/// One sounding token of a bar: when it starts (beats from the bar's start),
/// how long it is written, what sounds (note names or drum keys; several for
/// a chord) and how hard.
struct BarHit {
  double beat = 0;
  double beats = 1;
  std::vector<std::string> names;
  double velocity = 1;
};

struct Bar {
  std::vector<BarHit> hits;
  double beats = 0;  ///< total written length, rests included
};

/// Parses a bar written as space-separated tokens NAME:LENGTH[@VELOCITY][*N]:
/// "C4:1 E4+G4:0.5@0.7 R:0.5 h:1/3*3". NAME is a note, a chord of notes joined
/// by '+', a drum key, or R for a rest; LENGTH is in beats, a number or a
/// fraction; *N repeats the token. Throws std::invalid_argument naming the
/// token at fault.
Bar parse_bar(std::string_view text);

}  // namespace engine::synth

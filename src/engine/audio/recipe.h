#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A recipe that cannot be used; the message names the file (when there is
/// one) and the place in it, e.g. "farm.json: tracks[1].bars[3]: ...".
class RecipeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace synth {

enum class Wave { sine, square, triangle, saw, noise, pluck };
enum class FilterType { none, lowpass, highpass, bandpass };

/// Times in seconds, sustain 0..1. Attack and release have a floor of a few
/// milliseconds so no note starts or stops with a click.
struct Envelope {
  double attack = 0.005;
  double decay = 0.1;
  double sustain = 0.7;
  double release = 0.05;
};

/// One component of a tone: frequency ratio to the note, level, and an own
/// exponential decay time (0: follows the envelope only), so the bright
/// partials of a mallet or bell fade before the body.
struct Partial {
  double ratio = 1;
  double amp = 1;
  double decay = 0;
};

struct Vibrato {
  double rate = 0;   ///< Hz
  double depth = 0;  ///< semitones, peak
  double delay = 0;  ///< fades in over this long
};

/// Pitch glide relative to the note, linear in semitones over `time`.
struct Sweep {
  double semitones = 0;
  double time = 0;
};

struct Filter {
  FilterType type = FilterType::none;
  double cutoff = 1000;
  double cutoff_end = 0;  ///< 0: fixed cutoff
  double time = 0;        ///< sweep time; 0: over the note's gate
  double q = 0.707;
};

/// How a note sounds, independent of when and at what pitch it plays.
struct Voice {
  Wave wave = Wave::sine;
  double duty = 0.5;  ///< square only
  std::vector<Partial> partials{Partial{}};
  Envelope envelope;
  Vibrato vibrato;
  Sweep sweep;
  Filter filter;
  double breath = 0;  ///< filtered noise mixed under the tone (flute, voice)
  double volume = 1;
  double pluck_decay = 1.5;       ///< pluck: seconds to fall by 60 dB
  double pluck_brightness = 0.5;  ///< pluck: 0 dull .. 1 bright attack
  double fixed_hz = 0;            ///< drums: plays this pitch whatever the note
};

/// How much of a sound feeds the clip's echo and reverb.
struct Sends {
  double echo = 1;
  double reverb = 1;
};

/// A point of a pitch curve; the pitch moves exponentially between points.
struct PitchPoint {
  double time = 0;
  double hz = 440;
};

/// One sounding part of an effect, optionally repeated (coins, beeps, an
/// arpeggio): repeat i starts at start + i * interval, transposed by
/// i * transpose semitones (or at notes[i]) and scaled by fade^i.
struct EffectLayer {
  Voice voice;
  double start = 0;
  double duration = 0.1;  ///< gate; the release follows it
  std::vector<PitchPoint> pitch{PitchPoint{}};
  int repeat = 1;
  double interval = 0;
  double transpose = 0;
  double fade = 1;
  std::vector<double> notes_hz;  ///< if set, repeat i plays notes_hz[i]
  double volume = 1;
  double pan = 0;  ///< -1 left .. 1 right
  Sends sends;
};

/// Multi-tap echo: `repeats` copies, each `delay` later and `decay` quieter.
struct Echo {
  double delay = 0;
  int repeats = 0;
  double decay = 0.5;
  double mix = 0;
  bool pingpong = false;
};

struct Reverb {
  double decay = 0;  ///< seconds to fall by 60 dB; 0: none
  double damp = 0.3;
  double mix = 0;
};

/// One note (or chord member, or drum hit) of a track, in beats.
struct NoteEvent {
  double beat = 0;
  double beats = 1;
  double hz = 440;
  double velocity = 1;
  std::size_t instrument = 0;  ///< index into Music::instruments
};

struct Track {
  std::vector<NoteEvent> events;
  double volume = 1;
  double pan = 0;
  double gate = 0.92;      ///< fraction of the written length the note is held
  double humanize = 0;     ///< seconds of seeded timing jitter, either way
  double velocity_jitter = 0;  ///< 0..1, seeded
  Sends sends{0.2, 0.3};
};

/// A bed of filtered noise that swells and recedes, like waves on a shore.
struct Bed {
  double period_beats = 8;
  double rise = 0.35;   ///< fraction of a swell spent rising
  double floor = 0.25;  ///< level between swells, 0..1
  double cutoff_low = 300;
  double cutoff_high = 1500;
  double vary = 0.3;    ///< seeded variation of each swell's height
  double volume = 0.1;
  Sends sends{0, 0.3};
};

/// Effect layers placed in a piece of music (gulls, a shimmer).
struct Cue {
  double beat = 0;
  std::vector<EffectLayer> layers;
};

struct Music {
  double tempo = 100;  ///< beats per minute
  int beats_per_bar = 4;
  int bars = 8;
  std::vector<std::string> instrument_names;
  std::vector<Voice> instruments;
  std::vector<Track> tracks;
  std::vector<Bed> beds;
  std::vector<Cue> cues;

  double beat_seconds() const { return 60.0 / tempo; }
  double body_seconds() const { return bars * beats_per_bar * beat_seconds(); }
};

struct Recipe {
  enum class Kind { effect, music };
  Kind kind = Kind::effect;
  bool loop = false;
  double peak_db = -3;  ///< the clip is scaled so its peak sits here
  std::uint32_t seed = 1;
  std::vector<EffectLayer> layers;  ///< effect only
  Music music;                      ///< music only
  Echo echo;
  Reverb reverb;
};

/// Parses recipe JSON; `where` prefixes error messages (usually the file).
Recipe parse_recipe(std::string_view json_text, std::string_view where = {});
/// Reads and parses a recipe file; errors name the file.
Recipe load_recipe(const std::filesystem::path& file);

/// Seconds a voice keeps sounding after its gate closes.
double release_seconds(const Voice& voice);
/// The clip's exact length in frames, worked out without rendering.
std::size_t clip_frames(const Recipe& recipe);
/// Frames the renderer writes before folding a loop or trimming: the
/// content, plus echo and reverb tails.
std::size_t render_frames(const Recipe& recipe);

}  // namespace synth
}  // namespace engine

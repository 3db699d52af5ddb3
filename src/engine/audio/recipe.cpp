/*
 * Turns recipe JSON into a checked Recipe and works out clip lengths from it. load_recipe reads
 * the file and hands its text to parse_recipe, which wraps the JSON in a Node and picks
 * parse_layers or parse_music by the recipe's type. Each nested object is read through child Nodes
 * that carry their path, so a failed check throws a RecipeError naming the place, to which
 * parse_recipe adds the file prefix. Order matters in music: tempo, bars and instruments come
 * before tracks, because notes store instrument indices, and the echo comes last because its delay
 * may be given in beats. The frame counts need only the finished Recipe.
 */
#include "engine/audio/recipe.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/audio/note_text.h"
#include "engine/audio/pcm_clip.h"

namespace engine::synth {
namespace {

using nlohmann::json;

// The floors that keep every note free of clicks.
constexpr double kMinAttack = 0.001;
constexpr double kMinRelease = 0.004;

/// A JSON value plus where it sits in the recipe, for error messages. Every
/// object is checked for unknown keys so a typo fails loudly instead of
/// silently using a default.
class Node {
 public:
  Node(const json& value, std::string path) : value_(value), path_(std::move(path)) {}

  // An empty path means the root, which is reported as "recipe". Since this never returns, callers
  // can use a value right after its check, as parse_hz does when it dereferences the note number.
  [[noreturn]] void fail(const std::string& why) const {
    throw RecipeError((path_.empty() ? std::string("recipe") : path_) + ": " + why);
  }

  const json& value() const { return value_; }
  const std::string& path() const { return path_; }

  void expect_object(std::initializer_list<std::string_view> allowed) const { expect_keys(allowed); }

  // A template so that it takes both the brace lists passed to expect_object and the kVoiceKeys
  // array.
  template <class Keys>
  void expect_keys(const Keys& allowed) const {
    if (!value_.is_object()) {
      fail("expected an object");
    }
    for (const auto& item : value_.items()) {
      if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end()) {
        fail("unknown key '" + item.key() + "'");
      }
    }
  }

  /// An object whose keys are names chosen by the author.
  void expect_map() const {
    if (!value_.is_object()) {
      fail("expected an object");
    }
  }

  // False for anything but an object, so asking a number or an array for a key ends in the
  // "missing" error of at() rather than in a library exception.
  bool has(std::string_view key) const { return value_.is_object() && value_.contains(key); }

  Node at(std::string_view key) const {
    if (!has(key)) {
      fail("missing '" + std::string(key) + "'");
    }
    return Node(value_.at(key), join(std::string(key)));
  }
  // Callers check array_size() first. An index out of range makes the JSON library throw, which
  // parse_recipe reports as a malformed recipe without the path.
  Node at(std::size_t index) const { return Node(value_.at(index), path_ + "[" + std::to_string(index) + "]"); }

  double number(double min, double max) const {
    if (!value_.is_number()) {
      fail("expected a number");
    }
    double v = value_.get<double>();
    // Both ends are allowed. The test is negated so that a NaN, for which each comparison is
    // false, would fail too.
    if (!(v >= min && v <= max)) {
      std::ostringstream msg;
      msg << v << " is outside " << min << ".." << max;
      fail(msg.str());
    }
    return v;
  }
  // The fallback is not checked against the range. This lets a default lie outside what an author
  // may write: cutoff_end falls back to 0, meaning "not given", while a written value must be 20
  // or more.
  double number(std::string_view key, double fallback, double min, double max) const {
    return has(key) ? at(key).number(min, max) : fallback;
  }
  int integer(std::string_view key, int fallback, int min, int max) const {
    if (!has(key)) {
      return fallback;
    }
    Node n = at(key);
    // The library keeps 4.0 as a floating-point number, so it is refused here even though its
    // value is whole.
    if (!n.value_.is_number_integer()) {
      n.fail("expected a whole number");
    }
    // The range is checked on the double before the cast, so a huge number in the JSON is reported
    // instead of overflowing the int.
    return static_cast<int>(n.number(min, max));
  }
  bool boolean(std::string_view key, bool fallback) const {
    if (!has(key)) {
      return fallback;
    }
    Node n = at(key);
    if (!n.value_.is_boolean()) {
      n.fail("expected true or false");
    }
    return n.value_.get<bool>();
  }
  std::string text() const {
    if (!value_.is_string()) {
      fail("expected a string");
    }
    return value_.get<std::string>();
  }
  // Doubles as the type check: loops that call it in their condition reject a value that is not an
  // array before touching an element.
  std::size_t array_size() const {
    if (!value_.is_array()) {
      fail("expected an array");
    }
    return value_.size();
  }

 private:
  std::string join(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

  // A reference, not a copy: the parsed document must outlive each Node made from it. In
  // parse_recipe the document is a local that lasts until the Recipe, which holds its own data, is
  // returned.
  const json& value_;
  std::string path_;
};

/// A frequency written as Hz or as a note name.
double parse_hz(const Node& n) {
  // Only a frequency written as a number is held to 20..20000 Hz; a note name gives whatever
  // midi_to_hz returns for it.
  if (n.value().is_string()) {
    auto midi = note_number(n.text());
    if (!midi) {
      n.fail("'" + n.text() + "' is not a note name");
    }
    return midi_to_hz(*midi);
  }
  return n.number(20, 20000);
}

Envelope parse_envelope(const Node& n) {
  n.expect_object({"attack", "decay", "sustain", "release"});
  Envelope e;
  // Too short a time is raised, not refused: an attack of 0 is valid and becomes 0.001 s, and a
  // release of 0 becomes 0.004 s.
  e.attack = std::max(kMinAttack, n.number("attack", e.attack, 0, 30));
  e.decay = n.number("decay", e.decay, 0, 30);
  e.sustain = n.number("sustain", e.sustain, 0, 1);
  e.release = std::max(kMinRelease, n.number("release", e.release, 0, 30));
  return e;
}

Filter parse_filter(const Node& n) {
  n.expect_object({"type", "cutoff", "cutoff_end", "time", "q"});
  Filter f;
  // Type and cutoff are required once a filter object is present. "none" cannot be written;
  // leaving the filter out is how a voice gets it.
  std::string type = n.at("type").text();
  if (type == "lowpass") {
    f.type = FilterType::lowpass;
  } else if (type == "highpass") {
    f.type = FilterType::highpass;
  } else if (type == "bandpass") {
    f.type = FilterType::bandpass;
  } else {
    n.at("type").fail("filter type must be lowpass, highpass or bandpass");
  }
  f.cutoff = n.at("cutoff").number(20, 20000);
  f.cutoff_end = n.number("cutoff_end", 0, 20, 20000);
  f.time = n.number("time", 0, 0, 30);
  f.q = n.number("q", f.q, 0.1, 20);
  return f;
}

// Shared by instruments and effect layers. A new voice key must be added here, with the array size
// raised, as well as read in parse_voice_fields; otherwise it is rejected as unknown.
constexpr std::array<std::string_view, 12> kVoiceKeys = {
    "wave", "duty", "partials", "envelope", "vibrato", "sweep", "filter",
    "breath", "volume", "pluck_decay", "pluck_brightness", "pitch"};

/// Reads the voice keys of `n`; the caller has already checked the key set.
Voice parse_voice_fields(const Node& n, bool volume_is_voice) {
  Voice v;
  if (n.has("wave")) {
    static const std::map<std::string, Wave> kWaves = {
        {"sine", Wave::sine}, {"square", Wave::square}, {"triangle", Wave::triangle},
        {"saw", Wave::saw},   {"noise", Wave::noise},   {"pluck", Wave::pluck}};
    auto it = kWaves.find(n.at("wave").text());
    if (it == kWaves.end()) {
      n.at("wave").fail("wave must be sine, square, triangle, saw, noise or pluck");
    }
    v.wave = it->second;
  }
  v.duty = n.number("duty", v.duty, 0.05, 0.95);
  if (n.has("partials")) {
    Node list = n.at("partials");
    // A new Voice already holds one default partial, which the written list must replace, not
    // extend.
    v.partials.clear();
    for (std::size_t i = 0; i < list.array_size(); ++i) {
      Node p = list.at(i);
      std::size_t size = p.array_size();
      if (size < 2 || size > 3) {
        p.fail("a partial is [ratio, level] or [ratio, level, decay]");
      }
      // For example, [2, 0.5] becomes ratio 2, level 0.5 and decay 0, and a decay of 0 means the
      // partial follows the envelope only.
      v.partials.push_back({p.at(0).number(0.01, 64), p.at(1).number(0, 4),
                            size == 3 ? p.at(2).number(0, 30) : 0.0});
    }
    if (v.partials.empty()) {
      list.fail("needs at least one partial");
    }
  }
  if (n.has("envelope")) {
    v.envelope = parse_envelope(n.at("envelope"));
  }
  if (n.has("vibrato")) {
    Node vib = n.at("vibrato");
    vib.expect_object({"rate", "depth", "delay"});
    // These defaults apply once the object exists: an empty vibrato object gives 5 Hz at 0.1
    // semitones, while a voice without the key keeps a depth of 0.
    v.vibrato = {vib.number("rate", 5, 0, 30), vib.number("depth", 0.1, 0, 12), vib.number("delay", 0, 0, 10)};
  }
  if (n.has("sweep")) {
    Node sw = n.at("sweep");
    sw.expect_object({"semitones", "time"});
    v.sweep = {sw.at("semitones").number(-96, 96), sw.at("time").number(0.001, 30)};
  }
  if (n.has("filter")) {
    v.filter = parse_filter(n.at("filter"));
  }
  v.breath = n.number("breath", 0, 0, 4);
  // In an effect layer "volume" belongs to the layer and parse_layers reads it. Reading it here as
  // well would store the same level in both the voice and the layer.
  if (volume_is_voice) {
    v.volume = n.number("volume", 1, 0, 4);
  }
  v.pluck_decay = n.number("pluck_decay", v.pluck_decay, 0.05, 30);
  v.pluck_brightness = n.number("pluck_brightness", v.pluck_brightness, 0, 1);
  if (n.has("pitch")) {
    v.fixed_hz = parse_hz(n.at("pitch"));
  }
  // Must follow the fields above, since it tests parsed values, not which keys are present. A
  // voice without partials passes because it has the one default partial, but an empty vibrato
  // object fails because its depth defaults to 0.1.
  if (v.wave == Wave::pluck && (v.partials.size() != 1 || v.sweep.semitones != 0 || v.vibrato.depth != 0)) {
    n.fail("a pluck voice takes no partials, sweep or vibrato");
  }
  return v;
}

Sends parse_sends(const Node& n, Sends fallback) {
  return {n.number("echo", fallback.echo, 0, 1), n.number("reverb", fallback.reverb, 0, 1)};
}

std::vector<EffectLayer> parse_layers(const Node& list) {
  std::vector<EffectLayer> layers;
  for (std::size_t i = 0; i < list.array_size(); ++i) {
    Node n = list.at(i);
    // A layer object mixes its own keys with the voice keys. They sit in two lists, so the check
    // is done by hand below instead of through expect_keys, which takes one list.
    std::initializer_list<std::string_view> own = {
        "start", "duration", "freq", "freq_end", "repeat", "interval", "transpose",
        "fade", "notes", "pan", "echo", "reverb"};
    if (!n.value().is_object()) {
      n.fail("expected an object");
    }
    for (const auto& item : n.value().items()) {
      const std::string& key = item.key();
      if (std::find(own.begin(), own.end(), key) == own.end() &&
          std::find(kVoiceKeys.begin(), kVoiceKeys.end(), key) == kVoiceKeys.end()) {
        n.fail("unknown key '" + key + "'");
      }
    }
    EffectLayer layer;
    layer.voice = parse_voice_fields(n, false);
    layer.volume = n.number("volume", 1, 0, 4);
    layer.start = n.number("start", 0, 0, 120);
    layer.duration = n.at("duration").number(0.001, 120);
    // Drops the default point, which would otherwise come before the written ones and make the
    // single-point test for freq_end fail.
    layer.pitch.clear();
    if (n.has("freq")) {
      Node f = n.at("freq");
      if (f.value().is_array()) {
        for (std::size_t k = 0; k < f.array_size(); ++k) {
          Node point = f.at(k);
          if (point.array_size() != 2) {
            point.fail("a pitch point is [seconds, Hz or note]");
          }
          double t = point.at(0).number(0, 120);
          // Equal times pass; only a step back in time is refused.
          if (!layer.pitch.empty() && t < layer.pitch.back().time) {
            point.fail("pitch points must be in time order");
          }
          layer.pitch.push_back({t, parse_hz(point.at(1))});
        }
        if (layer.pitch.empty()) {
          f.fail("needs at least one pitch point");
        }
      } else {
        layer.pitch.push_back({0, parse_hz(f)});
      }
    } else {
      layer.pitch.push_back({0, 440});
    }
    if (n.has("freq_end")) {
      if (layer.pitch.size() != 1) {
        n.at("freq_end").fail("freq_end goes with a single start frequency");
      }
      // The end frequency becomes a second point at the end of the gate: freq 880, freq_end 220
      // and duration 0.3 give the points (0, 880) and (0.3, 220). Without freq the glide starts at
      // 440 Hz.
      layer.pitch.push_back({layer.duration, parse_hz(n.at("freq_end"))});
    }
    layer.repeat = n.integer("repeat", 1, 1, 64);
    layer.interval = n.number("interval", 0, 0, 30);
    layer.transpose = n.number("transpose", 0, -48, 48);
    layer.fade = n.number("fade", 1, 0, 2);
    if (n.has("notes")) {
      Node notes = n.at("notes");
      for (std::size_t k = 0; k < notes.array_size(); ++k) {
        layer.notes_hz.push_back(parse_hz(notes.at(k)));
      }
      if (layer.notes_hz.empty()) {
        notes.fail("needs at least one note");
      }
      // Any written repeat is refused here, even one that matches the number of notes, so the
      // count has a single source.
      if (n.has("repeat")) {
        n.at("repeat").fail("notes sets the repeat count; give one or the other");
      }
      layer.repeat = static_cast<int>(layer.notes_hz.size());
    }
    // Has to come after the notes are read, as they can raise the repeat count: three notes make
    // it 3. With an interval of 0 all repeats would start at the same moment.
    if (layer.repeat > 1 && layer.interval <= 0) {
      n.fail("repeat needs an interval");
    }
    layer.pan = n.number("pan", 0, -1, 1);
    layer.sends = parse_sends(n, Sends{});
    layers.push_back(std::move(layer));
  }
  return layers;
}

Echo parse_echo(const Node& n, double beat_seconds) {
  n.expect_object({"delay", "delay_beats", "repeats", "decay", "mix", "pingpong"});
  Echo e;
  if (n.has("delay_beats")) {
    // parse_recipe passes 0 for an effect, which has no tempo, and 60 / tempo for music. At 120
    // beats per minute a delay of 0.75 beats becomes 0.375 s.
    if (beat_seconds <= 0) {
      n.at("delay_beats").fail("delay_beats is for music");
    }
    e.delay = n.at("delay_beats").number(0.01, 16) * beat_seconds;
  } else {
    e.delay = n.at("delay").number(0.001, 5);
  }
  e.repeats = n.integer("repeats", 3, 0, 16);
  e.decay = n.number("decay", e.decay, 0, 1);
  // An echo object without a mix gets 0.3. Without the object the mix stays 0, which tail_seconds
  // takes as no echo.
  e.mix = n.number("mix", 0.3, 0, 1);
  e.pingpong = n.boolean("pingpong", false);
  return e;
}

Reverb parse_reverb(const Node& n) {
  n.expect_object({"decay", "damp", "mix"});
  return {n.at("decay").number(0.05, 10), n.number("damp", 0.3, 0, 0.95), n.number("mix", 0.2, 0, 1)};
}

/// Expands a track's bar list ("=name", "=name+5" pull in a pattern).
std::vector<std::pair<std::string, int>> expand_bars(const Node& list,
                                                     const std::map<std::string, std::vector<std::string>>& patterns) {
  std::vector<std::pair<std::string, int>> bars;
  for (std::size_t i = 0; i < list.array_size(); ++i) {
    Node item = list.at(i);
    std::string entry = item.text();
    if (entry.empty() || entry[0] != '=') {
      bars.emplace_back(entry, 0);
      continue;
    }
    std::string name = entry.substr(1);
    int shift = 0;
    // "=verse+5" splits into the name "verse" and the shift "+5", or 5 semitones. The first sign
    // ends the name, so a pattern with + or - in its name cannot be pulled in.
    if (auto sign = name.find_first_of("+-"); sign != std::string::npos) {
      try {
        std::size_t used = 0;
        shift = std::stoi(name.substr(sign), &used);
        // stoi stops quietly at the first character it cannot use, so "+5x" would pass as 5
        // without this comparison. Missing digits and numbers too large for an int make stoi
        // itself throw, and the same handler reports them.
        if (used != name.size() - sign) {
          throw std::invalid_argument("trailing text");
        }
      } catch (const std::exception&) {
        item.fail("bad transposition in '" + entry + "'");
      }
      name = name.substr(0, sign);
    }
    auto it = patterns.find(name);
    if (it == patterns.end()) {
      item.fail("no pattern named '" + name + "'");
    }
    // Pattern bars are copied as they are, one level deep: a "=name" inside a pattern is not
    // expanded but goes to parse_bar as bar text.
    for (const auto& bar : it->second) {
      bars.emplace_back(bar, shift);
    }
  }
  return bars;
}

Track parse_track(const Node& n, const Music& music, const std::map<std::string, std::vector<std::string>>& patterns) {
  n.expect_object({"instrument", "kit", "bars", "start_bar", "volume", "pan", "gate", "humanize",
                   "velocity_jitter", "transpose", "echo", "reverb"});
  // Returns an index, which is valid for both instrument_names and instruments because parse_music
  // fills the two in step.
  auto find_instrument = [&](const Node& where, const std::string& name) {
    auto it = std::find(music.instrument_names.begin(), music.instrument_names.end(), name);
    if (it == music.instrument_names.end()) {
      where.fail("no instrument named '" + name + "'");
    }
    return static_cast<std::size_t>(it - music.instrument_names.begin());
  };

  Track track;
  std::size_t instrument = 0;
  std::map<std::string, std::size_t> kit;
  // The two are equal when both keys are present or both are absent, so one test rejects either
  // case.
  if (n.has("kit") == n.has("instrument")) {
    n.fail("a track has either an instrument or a kit");
  }
  if (n.has("instrument")) {
    instrument = find_instrument(n.at("instrument"), n.at("instrument").text());
  } else {
    n.at("kit").expect_map();
    for (const auto& item : n.value().at("kit").items()) {
      // Iterating gives bare JSON values, so the path is put together by hand to keep error
      // messages exact.
      Node entry(item.value(), n.path() + ".kit." + item.key());
      kit[item.key()] = find_instrument(entry, entry.text());
    }
  }
  track.volume = n.number("volume", track.volume, 0, 4);
  track.pan = n.number("pan", track.pan, -1, 1);
  track.gate = n.number("gate", track.gate, 0.05, 1);
  track.humanize = n.number("humanize", 0, 0, 0.05);
  track.velocity_jitter = n.number("velocity_jitter", 0, 0, 1);
  track.sends = parse_sends(n, track.sends);
  int transpose = n.integer("transpose", 0, -48, 48);
  int start_bar = n.integer("start_bar", 0, 0, music.bars);

  Node list = n.at("bars");
  auto bars = expand_bars(list, patterns);
  // start_bar counts from 0: with 8 bars in the piece, a start of 4 leaves room for 4 bars, and a
  // fifth fails. A track may end early.
  if (start_bar + bars.size() > static_cast<std::size_t>(music.bars)) {
    list.fail("the track runs " + std::to_string(start_bar + bars.size()) + " bars but the piece has " +
              std::to_string(music.bars));
  }
  for (std::size_t b = 0; b < bars.size(); ++b) {
    const auto& [text, shift] = bars[b];
    // Counts from 1 over the expanded list, so after a pattern of several bars this number differs
    // from the entry's place in the JSON array.
    std::string where = "bar " + std::to_string(b + 1) + " \"" + text + "\"";
    Bar bar;
    try {
      bar = parse_bar(text);
    } catch (const std::invalid_argument& e) {
      list.fail(where + ": " + e.what());
    }
    // Bars are placed by their index, not by adding up lengths, so a short bar would leave a gap
    // and a long one would overlap the next. The tolerance absorbs floating-point rounding.
    if (std::abs(bar.beats - music.beats_per_bar) > 1e-6) {
      std::ostringstream msg;
      msg << where << ": has " << bar.beats << " beats, a bar has " << music.beats_per_bar;
      list.fail(msg.str());
    }
    // With start_bar 2 and 4 beats to a bar, the second bar of the list (b = 1) starts at beat 12.
    double bar_beat = static_cast<double>(start_bar + b) * music.beats_per_bar;
    for (const auto& hit : bar.hits) {
      for (const auto& name : hit.names) {
        NoteEvent ev;
        ev.beat = bar_beat + hit.beat;
        ev.beats = hit.beats;
        ev.velocity = hit.velocity;
        // With a kit, a name selects an instrument and carries no pitch: transpose and shift have
        // no effect, and hz keeps its default of 440 unless the voice has a fixed pitch.
        if (!kit.empty()) {
          auto it = kit.find(name);
          if (it == kit.end()) {
            list.fail(where + ": '" + name + "' is not in the kit");
          }
          ev.instrument = it->second;
        } else {
          auto midi = note_number(name);
          if (!midi) {
            list.fail(where + ": '" + name + "' is not a note name");
          }
          ev.instrument = instrument;
          // Track and pattern transpositions add up in semitones: -12 and +5 lower the note by 7.
          ev.hz = midi_to_hz(*midi + transpose + shift);
        }
        const Voice& voice = music.instruments[ev.instrument];
        // A fixed pitch overrides the written note, transposition included, on instrument tracks
        // as well as kits.
        if (voice.fixed_hz > 0) {
          ev.hz = voice.fixed_hz;
        }
        track.events.push_back(ev);
      }
    }
  }
  return track;
}

Music parse_music(const Node& root) {
  Music m;
  m.tempo = root.at("tempo").number(20, 300);
  m.beats_per_bar = root.integer("beats_per_bar", 4, 1, 16);
  // The fallback of 0 escapes the range check, so the test below must turn a missing key into an
  // error before the count is used.
  m.bars = root.integer("bars", 0, 1, 512);
  if (!root.has("bars")) {
    root.fail("missing 'bars'");
  }

  Node instruments = root.at("instruments");
  instruments.expect_map();
  // The library's default object type iterates in key order, so instrument indices follow the
  // sorted names, not the order in the file.
  for (const auto& item : instruments.value().items()) {
    Node n(item.value(), instruments.path() + "." + item.key());
    n.expect_keys(kVoiceKeys);
    m.instrument_names.push_back(item.key());
    m.instruments.push_back(parse_voice_fields(n, true));
  }
  if (m.instruments.empty()) {
    instruments.fail("needs at least one instrument");
  }

  std::map<std::string, std::vector<std::string>> patterns;
  if (root.has("patterns")) {
    Node p = root.at("patterns");
    p.expect_map();
    for (const auto& item : p.value().items()) {
      Node list(item.value(), p.path() + "." + item.key());
      auto& bars = patterns[item.key()];
      for (std::size_t i = 0; i < list.array_size(); ++i) {
        // Only the text is kept. A bar is parsed when a track uses it, so a mistake in an unused
        // pattern is not reported.
        bars.push_back(list.at(i).text());
      }
    }
  }

  Node tracks = root.at("tracks");
  for (std::size_t i = 0; i < tracks.array_size(); ++i) {
    m.tracks.push_back(parse_track(tracks.at(i), m, patterns));
  }

  if (root.has("beds")) {
    Node beds = root.at("beds");
    for (std::size_t i = 0; i < beds.array_size(); ++i) {
      Node n = beds.at(i);
      n.expect_object({"period_beats", "rise", "floor", "cutoff", "vary", "volume", "echo", "reverb"});
      Bed bed;
      bed.period_beats = n.at("period_beats").number(0.5, 256);
      bed.rise = n.number("rise", bed.rise, 0.05, 0.95);
      bed.floor = n.number("floor", bed.floor, 0, 1);
      Node cutoff = n.at("cutoff");
      if (cutoff.array_size() != 2) {
        cutoff.fail("cutoff is [low, high] in Hz");
      }
      bed.cutoff_low = cutoff.at(0).number(20, 20000);
      bed.cutoff_high = cutoff.at(1).number(20, 20000);
      bed.vary = n.number("vary", bed.vary, 0, 1);
      bed.volume = n.number("volume", bed.volume, 0, 4);
      bed.sends = parse_sends(n, bed.sends);
      double swells = m.bars * m.beats_per_bar / bed.period_beats;
      // A piece of 8 bars of 4 beats has 32 beats: a period of 8 gives 4 swells and passes, while
      // 12 gives 2.67 and fails. Otherwise the body would end partway through a swell.
      if (std::abs(swells - std::round(swells)) > 1e-6) {
        n.at("period_beats").fail("the piece must hold a whole number of swells");
      }
      m.beds.push_back(bed);
    }
  }

  if (root.has("cues")) {
    Node cues = root.at("cues");
    for (std::size_t i = 0; i < cues.array_size(); ++i) {
      Node n = cues.at(i);
      n.expect_object({"beat", "layers"});
      // A cue may start as late as the very end of the body, and its layers may run past it;
      // content_seconds allows for that.
      m.cues.push_back({n.at("beat").number(0, m.bars * m.beats_per_bar), parse_layers(n.at("layers"))});
    }
  }
  return m;
}

// Callers add up seconds and convert once, so rounding happens a single time: 0.5 s is 22050
// frames.
std::size_t to_frames(double seconds) { return static_cast<std::size_t>(std::llround(seconds * kSampleRate)); }

double layer_end(const EffectLayer& layer) {
  // The last repeat starts repeat - 1 intervals after the first. A start of 0.1, 3 repeats 0.2
  // apart, a duration of 0.1 and a release of 0.05 end at 0.65 s.
  return layer.start + (layer.repeat - 1) * layer.interval + layer.duration + release_seconds(layer.voice);
}

double content_seconds(const Recipe& r) {
  double end = 0;
  if (r.kind == Recipe::Kind::effect) {
    for (const auto& layer : r.layers) {
      end = std::max(end, layer_end(layer));
    }
    return end;
  }
  const Music& m = r.music;
  // The body is the minimum, so silent bars at the end still count: 8 bars of 4 beats at 120 beats
  // per minute last 16 s. Notes and cues can only extend it.
  end = m.body_seconds();
  for (const auto& track : m.tracks) {
    for (const auto& ev : track.events) {
      // The note's written end is inside the body; jitter and release add to it.
      double note_end = (ev.beat + ev.beats) * m.beat_seconds();
      end = std::max(end, note_end + track.humanize + release_seconds(m.instruments[ev.instrument]));
    }
  }
  for (const auto& cue : m.cues) {
    for (const auto& layer : cue.layers) {
      end = std::max(end, cue.beat * m.beat_seconds() + layer_end(layer));
    }
  }
  return end;
}

double tail_seconds(const Recipe& r) {
  double tail = 0;
  if (r.echo.mix > 0 && r.echo.repeats > 0) {
    // The last copy starts repeats * delay after the sound, and the reverb may still ring after
    // that, so the two add up: 3 repeats of 0.25 s and a decay of 1.5 s make 2.25 s.
    tail += r.echo.repeats * r.echo.delay;
  }
  if (r.reverb.mix > 0 && r.reverb.decay > 0) {
    tail += r.reverb.decay;
  }
  return tail;
}

}  // namespace

double release_seconds(const Voice& voice) { return voice.envelope.release; }

std::size_t render_frames(const Recipe& recipe) {
  return to_frames(content_seconds(recipe) + tail_seconds(recipe));
}

// A one-shot clip keeps its tails. A loop is shorter than what is rendered whenever there is a
// tail: music loops at exactly its body length so the beat stays even, and an effect loops at the
// end of its content, releases included.
std::size_t clip_frames(const Recipe& recipe) {
  if (!recipe.loop) {
    return render_frames(recipe);
  }
  if (recipe.kind == Recipe::Kind::music) {
    return to_frames(recipe.music.body_seconds());
  }
  return to_frames(content_seconds(recipe));
}

Recipe parse_recipe(std::string_view json_text, std::string_view where) {
  std::string prefix = where.empty() ? std::string() : std::string(where) + ": ";
  json doc;
  try {
    doc = json::parse(json_text);
  } catch (const json::parse_error& e) {
    std::string what = e.what();
    // Drop the library's "[json.exception.parse_error.101] " tag.
    if (auto close = what.find("] "); close != std::string::npos) {
      what = what.substr(close + 2);
    }
    throw RecipeError(prefix + "not valid JSON: " + what);
  }
  try {
    Node root(doc, "");
    Recipe r;
    std::string type = root.at("type").text();
    if (type == "effect") {
      // The type has to be known first, because it decides the allowed keys: "layers" at the top
      // of a music recipe is an unknown key.
      root.expect_object({"type", "about", "loop", "peak_db", "seed", "layers", "echo", "reverb"});
      r.kind = Recipe::Kind::effect;
      r.layers = parse_layers(root.at("layers"));
      if (r.layers.empty()) {
        root.at("layers").fail("needs at least one layer");
      }
    } else if (type == "music") {
      root.expect_object({"type", "about", "loop", "peak_db", "seed", "tempo", "beats_per_bar", "bars",
                          "instruments", "patterns", "tracks", "beds", "cues", "echo", "reverb"});
      r.kind = Recipe::Kind::music;
      r.music = parse_music(root);
    } else {
      root.at("type").fail("type must be effect or music");
    }
    r.loop = root.boolean("loop", false);
    r.peak_db = root.number("peak_db", r.peak_db, -40, 0);
    // The upper bound of 2^30 fits an int and the lower bound is 0, so the cast keeps the value.
    r.seed = static_cast<std::uint32_t>(root.integer("seed", 1, 0, 1 << 30));
    double beat = r.kind == Recipe::Kind::music ? r.music.beat_seconds() : 0;
    if (root.has("echo")) {
      r.echo = parse_echo(root.at("echo"), beat);
    }
    if (root.has("reverb")) {
      r.reverb = parse_reverb(root.at("reverb"));
    }
    return r;
  } catch (const RecipeError& e) {
    // Rethrown as a new error to put the file in front of the path that Node::fail wrote.
    throw RecipeError(prefix + e.what());
  } catch (const json::exception& e) {
    throw RecipeError(prefix + "malformed recipe: " + e.what());
  }
}

Recipe load_recipe(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    throw RecipeError(file.filename().string() + ": cannot be read");
  }
  std::ostringstream text;
  // An empty file leaves the text empty, and parse_recipe then reports it as invalid JSON.
  text << in.rdbuf();
  return parse_recipe(text.str(), file.filename().string());
}

}  // namespace engine::synth

/*
 * Renders a recipe to a finished clip in two stages. First the layers, or the notes, beds and cues
 * of a piece of music, are turned into placed sounds that carry a function to make their samples.
 * Then mix_blocks() mixes them into a MixedClip, whose measured peak sets the final gain. Random
 * streams take seeds derived from the recipe's seed, so the result does not depend on the order in
 * which sounds are rendered.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <tuple>

#include "engine/audio/block_mixer.h"
#include "engine/audio/dsp.h"
#include "engine/audio/fx.h"
#include "engine/audio/mixed_clip.h"
#include "engine/audio/parallel.h"
#include "engine/audio/voice_render.h"

namespace engine {
namespace {

using namespace synth;

constexpr double kEdgeFade = 0.005;  // guard fade at the end of a one-shot clip

/// Every repeat of every effect layer, each a sound of its own; used for an
/// effect's layers and for the cues of a piece of music. The placed sounds come in the order the layers give them.
std::vector<PlacedSound> place_layers(std::deque<SoundSamples>& sounds, const std::vector<EffectLayer>& layers,
                                      double offset, std::uint64_t seed) {
  std::vector<PlacedSound> placed;
  for (std::size_t l = 0; l < layers.size(); ++l) {
    const EffectLayer& layer = layers[l];
    double gain = layer.volume;
    // The gain shrinks by the fade factor with each repeat: volume 0.8 and fade 0.5 give 0.8, 0.4,
    // 0.2.
    for (int i = 0; i < layer.repeat; ++i, gain *= layer.fade) {
      // Transposition adds up over the repeats: with 12 semitones, repeat 0 has ratio 1, repeat 1
      // has 2 and repeat 2 has 4.
      double ratio = std::exp2(i * layer.transpose / 12.0);
      if (!layer.notes_hz.empty()) {
        // Scales the whole curve so its first point lands on the listed note, keeping its shape: a
        // curve starting at 440 Hz with a note of 660 Hz gets ratio 1.5. The list is indexed by
        // repeat, so it needs an entry for each one.
        ratio *= layer.notes_hz[static_cast<std::size_t>(i)] / layer.pitch.front().hz;
      }
      std::vector<PitchPoint> pitch = layer.pitch;
      for (auto& p : pitch) {
        p.hz *= ratio;
      }
      SoundSamples& note = sounds.emplace_back();
      // The layer is captured by reference, so the recipe must outlive the stored function. The
      // pitch curve is a local and is moved in. The seed number is distinct per layer and repeat
      // while repeats stay below 4096: layer 1, repeat 2 gives 4098.
      note.make = [&layer, pitch = std::move(pitch), s = mix_seed(seed, l * 4096 + static_cast<std::size_t>(i))] {
        return render_note(layer.voice, pitch, layer.duration, s);
      };
      placed.push_back(place_sound(note, offset + layer.start + i * layer.interval, gain, layer.pan,
                                   layer.sends));
      note.placed_at(placed.back().at);
    }
  }
  return placed;
}

/// One sound per distinct (instrument, pitch, gate); repeated patterns
/// place the same samples again. The seed follows the key, so sharing
/// never changes what is heard.
class NoteCache {
 public:
  NoteCache(const Music& music, std::uint64_t seed, std::deque<SoundSamples>& sounds)
      : music_(music), seed_(seed), sounds_(sounds) {}

  SoundSamples& get(std::size_t instrument, double hz, double gate) {
    auto [it, fresh] = notes_.try_emplace(key_of(instrument, hz, gate), nullptr);
    if (fresh) {
      // Renders from the key's own values and not from the arguments. Two gates that reduce to the
      // same frame count therefore give the same samples, whichever was asked for first.
      const auto [i, hz_bits, gate_frames] = it->first;
      const std::uint64_t s = mix_seed(mix_seed(seed_, i), hz_bits ^ (gate_frames << 20));
      SoundSamples& note = sounds_.emplace_back();
      // The voice reference points into the Music, not into this cache, so the function stays
      // usable after the cache is gone.
      note.make = [&voice = music_.instruments[i], hz_bits, gate_frames, s] {
        return render_note(voice, {PitchPoint{0, std::bit_cast<double>(hz_bits)}},
                           static_cast<double>(gate_frames) / kSampleRate, s);
      };
      // A deque keeps references to its elements valid while it grows at the end, so this pointer
      // survives later notes. A vector here would leave it dangling.
      it->second = &note;
    }
    return *it->second;
  }

 private:
  using Key = std::tuple<std::size_t, std::uint64_t, std::size_t>;

  static Key key_of(std::size_t instrument, double hz, double gate) {
    return {instrument, std::bit_cast<std::uint64_t>(hz), frame_at(gate)};
  }

  const Music& music_;
  std::uint64_t seed_;
  std::deque<SoundSamples>& sounds_;
  std::map<Key, SoundSamples*> notes_;
};

/// Every note of every track, in track and event order, its samples from `cache`.
std::vector<PlacedSound> place_notes(const Music& m, std::uint64_t seed, NoteCache& cache) {
  std::vector<PlacedSound> placed;
  double beat = m.beat_seconds();
  for (std::size_t t = 0; t < m.tracks.size(); ++t) {
    const Track& track = m.tracks[t];
    // Each track has its own random stream, so editing the events of one track leaves the jitter
    // of the others unchanged.
    Rng jitter(mix_seed(seed, 0x7AC0 + t));
    for (const auto& ev : track.events) {
      double start = ev.beat * beat;
      if (track.humanize > 0) {
        // Clamped so that a note near the beginning cannot be moved to before time 0.
        start = std::max(0.0, start + track.humanize * jitter.bipolar());
      }
      double velocity = ev.velocity;
      if (track.velocity_jitter > 0) {
        velocity *= 1.0 - track.velocity_jitter * jitter.unit();
      }
      // An event of 2 beats at 0.5 s a beat with a track gate of 0.9 is held for 0.9 s. Velocity
      // is left out of the key and applied as gain at placement, so loud and soft notes share
      // samples.
      SoundSamples& note = cache.get(ev.instrument, ev.hz, ev.beats * beat * track.gate);
      placed.push_back(place_sound(note, start, track.volume * velocity, track.pan, track.sends));
      note.placed_at(placed.back().at);
    }
  }
  return placed;
}

std::vector<double> swell_heights(const Music& m, const Bed& bed, std::uint64_t seed) {
  double period = bed.period_beats * m.beat_seconds();
  // One height more than the number of periods that fit: a 16 s body with a 4 s period gets 5.
  auto swells = static_cast<std::size_t>(std::llround(m.body_seconds() / period)) + 1;
  Rng rng(seed);
  std::vector<double> height(swells);
  for (auto& h : height) {
    h = 1.0 - bed.vary * rng.unit();
  }
  return height;
}

}  // namespace

PcmClip render_recipe(const Recipe& recipe, double* applied_gain, int threads) {
  const std::size_t total = render_frames(recipe);
  const std::size_t frames = clip_frames(recipe);
  // Effects are short: threads would cost more than they save.
  const int parts = recipe.kind != Recipe::Kind::music ? 1 : threads > 0 ? threads : render_threads();

  ClipMix mix;
  if (recipe.kind == Recipe::Kind::effect) {
    mix.sounds = place_layers(mix.samples_of, recipe.layers, 0, recipe.seed);
  } else {
    const Music& m = recipe.music;
    NoteCache cache(m, recipe.seed, mix.samples_of);
    mix.sounds = place_notes(m, recipe.seed, cache);
    const std::size_t surf_frames = std::min(frame_at(m.body_seconds()), total);
    for (std::size_t b = 0; b < m.beds.size(); ++b) {
      // Both ears share these heights, so a bed swells together in stereo, while each ear gets its
      // own seed for the surf below.
      const std::vector<double> heights = swell_heights(m, m.beds[b], mix_seed(recipe.seed, 0xBED0 + b));
      for (std::size_t ear = 0; ear < 2; ++ear) {
        mix.surf[ear].emplace_back(m, m.beds[b], heights, recipe.loop, mix_seed(recipe.seed, 0xBED100 + b * 2 + ear),
                                   surf_frames);
      }
    }
    for (std::size_t c = 0; c < m.cues.size(); ++c) {
      std::vector<PlacedSound> cue =
          place_layers(mix.samples_of, m.cues[c].layers, m.cues[c].beat * m.beat_seconds(), mix_seed(recipe.seed, 0xC0E + c));
      mix.later.insert(mix.later.end(), cue.begin(), cue.end());
    }
  }
  mix.echo_taps = echo_taps(recipe.echo, total);
  mix.pingpong = recipe.echo.pingpong;
  if (recipe.reverb.mix > 0 && recipe.reverb.decay > 0) mix.reverb = recipe.reverb;

  MixedClip mixed(frames, total, recipe.loop, frame_at(kEdgeFade));
  mix_blocks(mix, total, parts,
             [&mixed](int ear, std::size_t from, const float* samples, std::size_t n) {
               mixed.add(ear, from, samples, n);
             });
  // Frees the sounds and their samples before the final clip is made, to keep the memory peak
  // down. Nothing after this may use the mix.
  mix = {};

  const float peak = mixed.peak();
  // Converts the target from decibels and divides by the measured peak: -20 dB is 0.1, so a raw
  // peak of 2.0 gives gain 0.05. A silent mix gets 0 instead of a division by zero.
  const double gain = peak > 0 ? std::pow(10.0, recipe.peak_db / 20.0) / peak : 0.0;
  if (applied_gain != nullptr) {
    *applied_gain = gain;
  }
  return mixed.finish(gain, parts);
}

PcmClip render_recipe_text(std::string_view json_text, std::string_view where) {
  return render_recipe(parse_recipe(json_text, where));
}

}  // namespace engine

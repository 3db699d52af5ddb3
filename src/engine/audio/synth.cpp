#include "engine/audio/synth.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "engine/audio/block_mixer.h"
#include "engine/audio/dsp.h"
#include "engine/audio/fx.h"
#include "engine/audio/parallel.h"
#include "engine/audio/voice_render.h"

namespace engine {
namespace {

using namespace synth;

constexpr double kEdgeFade = 0.005;  // guard fade at the end of a one-shot clip

/// Every repeat of every effect layer, rendered once each; used for an
/// effect's layers and for the cues of a piece of music.
class LayerNotes {
 public:
  void add(const std::vector<EffectLayer>& layers, double offset, std::uint64_t seed) {
    for (std::size_t l = 0; l < layers.size(); ++l) {
      const EffectLayer& layer = layers[l];
      double gain = layer.volume;
      for (int i = 0; i < layer.repeat; ++i, gain *= layer.fade) {
        double ratio = std::exp2(i * layer.transpose / 12.0);
        if (!layer.notes_hz.empty()) {
          ratio *= layer.notes_hz[static_cast<std::size_t>(i)] / layer.pitch.front().hz;
        }
        Note n{&layer, layer.pitch, mix_seed(seed, l * 4096 + static_cast<std::size_t>(i)),
               offset + layer.start + i * layer.interval, gain, {}};
        for (auto& p : n.pitch) {
          p.hz *= ratio;
        }
        notes_.push_back(std::move(n));
      }
    }
  }
  /// One task per note, for threads to share.
  std::vector<std::function<void()>> render_tasks() {
    std::vector<std::function<void()>> tasks;
    for (Note& n : notes_) {
      tasks.push_back([&n] { n.samples = render_note(n.layer->voice, n.pitch, n.layer->duration, n.seed); });
    }
    return tasks;
  }
  /// The rendered notes, placed in the order the layers give them.
  std::vector<PlacedSound> placed() const {
    std::vector<PlacedSound> out;
    for (const Note& n : notes_) out.push_back(place_sound(n.samples, n.start, n.gain, n.layer->pan, n.layer->sends));
    return out;
  }

 private:
  struct Note {
    const EffectLayer* layer;
    std::vector<PitchPoint> pitch;
    std::uint64_t seed;
    double start;
    double gain;
    std::vector<float> samples;
  };
  std::vector<Note> notes_;
};

/// Renders each distinct (instrument, pitch, gate) once; repeated patterns
/// reuse the samples. The seed follows the key, so the cache never changes
/// what is heard.
class NoteCache {
 public:
  NoteCache(const Music& music, std::uint64_t seed) : music_(music), seed_(seed) {}

  /// Marks a note as needed; its render is among render_tasks().
  void mark(std::size_t instrument, double hz, double gate) { notes_.try_emplace(key_of(instrument, hz, gate)); }

  /// One task per marked note not yet rendered, for threads to share.
  std::vector<std::function<void()>> render_tasks() {
    std::vector<std::function<void()>> tasks;
    for (auto& entry : notes_) {
      if (entry.second.empty()) tasks.push_back([this, e = &entry] { e->second = render(e->first); });
    }
    return tasks;
  }

  const std::vector<float>& get(std::size_t instrument, double hz, double gate) {
    auto [it, fresh] = notes_.try_emplace(key_of(instrument, hz, gate));
    if (fresh) it->second = render(it->first);
    return it->second;
  }

 private:
  using Key = std::tuple<std::size_t, std::uint64_t, std::size_t>;

  static Key key_of(std::size_t instrument, double hz, double gate) {
    return {instrument, std::bit_cast<std::uint64_t>(hz), frame_at(gate)};
  }
  std::vector<float> render(const Key& key) const {
    const auto [instrument, hz_bits, gate_frames] = key;
    std::uint64_t s = mix_seed(mix_seed(seed_, instrument), hz_bits ^ (gate_frames << 20));
    return render_note(music_.instruments[instrument], {PitchPoint{0, std::bit_cast<double>(hz_bits)}},
                       static_cast<double>(gate_frames) / kSampleRate, s);
  }

  const Music& music_;
  std::uint64_t seed_;
  std::map<Key, std::vector<float>> notes_;
};

void mark_notes(const Music& m, NoteCache& cache) {
  double beat = m.beat_seconds();
  for (const Track& track : m.tracks) {
    for (const auto& ev : track.events) cache.mark(ev.instrument, ev.hz, ev.beats * beat * track.gate);
  }
}

/// Every note of every track, in track and event order, its samples from `cache`.
std::vector<PlacedSound> place_notes(const Music& m, std::uint64_t seed, NoteCache& cache) {
  std::vector<PlacedSound> placed;
  double beat = m.beat_seconds();
  for (std::size_t t = 0; t < m.tracks.size(); ++t) {
    const Track& track = m.tracks[t];
    Rng jitter(mix_seed(seed, 0x7AC0 + t));
    for (const auto& ev : track.events) {
      double start = ev.beat * beat;
      if (track.humanize > 0) {
        start = std::max(0.0, start + track.humanize * jitter.bipolar());
      }
      double velocity = ev.velocity;
      if (track.velocity_jitter > 0) {
        velocity *= 1.0 - track.velocity_jitter * jitter.unit();
      }
      const auto& note = cache.get(ev.instrument, ev.hz, ev.beats * beat * track.gate);
      placed.push_back(place_sound(note, start, track.volume * velocity, track.pan, track.sends));
    }
  }
  return placed;
}

std::vector<double> swell_heights(const Music& m, const Bed& bed, std::uint64_t seed) {
  double period = bed.period_beats * m.beat_seconds();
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
  // Effects are short: threads would cost more than they save.
  const int parts = recipe.kind != Recipe::Kind::music ? 1 : threads > 0 ? threads : render_threads();

  ClipMix mix;
  LayerNotes layers;
  std::vector<std::function<void()>> tasks;
  std::optional<NoteCache> cache;
  if (recipe.kind == Recipe::Kind::effect) {
    layers.add(recipe.layers, 0, recipe.seed);
  } else {
    const Music& m = recipe.music;
    cache.emplace(m, recipe.seed);
    mark_notes(m, *cache);
    tasks = cache->render_tasks();
    const std::size_t surf_frames = std::min(frame_at(m.body_seconds()), total);
    for (std::size_t b = 0; b < m.beds.size(); ++b) {
      const std::vector<double> heights = swell_heights(m, m.beds[b], mix_seed(recipe.seed, 0xBED0 + b));
      for (std::size_t ear = 0; ear < 2; ++ear) {
        mix.surf[ear].emplace_back(m, m.beds[b], heights, recipe.loop, mix_seed(recipe.seed, 0xBED100 + b * 2 + ear),
                                   surf_frames);
      }
    }
    for (std::size_t c = 0; c < m.cues.size(); ++c) {
      layers.add(m.cues[c].layers, m.cues[c].beat * m.beat_seconds(), mix_seed(recipe.seed, 0xC0E + c));
    }
  }
  for (auto& t : layers.render_tasks()) tasks.push_back(std::move(t));
  run_tasks(parts, tasks);
  if (cache) {
    mix.sounds = place_notes(recipe.music, recipe.seed, *cache);
    mix.later = layers.placed();
  } else {
    mix.sounds = layers.placed();
  }
  mix.echo_taps = echo_taps(recipe.echo, total);
  mix.pingpong = recipe.echo.pingpong;
  if (recipe.reverb.mix > 0 && recipe.reverb.decay > 0) mix.reverb = recipe.reverb;

  std::vector<float> left, right;
  mix_blocks(mix, total, parts, left, right);
  cache.reset();  // the notes are in the mix now

  const std::size_t frames = clip_frames(recipe);
  if (recipe.loop) {
    // What rings past the loop point is heard at the start of the next pass.
    for (std::size_t i = frames; i < total; ++i) {
      left[i % frames] += left[i];
      right[i % frames] += right[i];
    }
  } else {
    std::size_t fade = std::min(frames, frame_at(kEdgeFade));
    for (std::size_t i = 0; i < fade; ++i) {
      auto g = static_cast<float>(i) / static_cast<float>(fade);
      left[frames - 1 - i] *= g;
      right[frames - 1 - i] *= g;
    }
  }

  float peak = 0;
  for (std::size_t i = 0; i < frames; ++i) {
    peak = std::max({peak, std::abs(left[i]), std::abs(right[i])});
  }
  double gain = peak > 0 ? std::pow(10.0, recipe.peak_db / 20.0) / peak : 0.0;
  if (applied_gain != nullptr) {
    *applied_gain = gain;
  }

  PcmClip clip;
  clip.loop = recipe.loop;
  clip.samples.resize(frames * 2);
  run_parts(parts, [&](int p) {
    const auto [lo, hi] = part_range(frames, p, parts);
    for (std::size_t i = lo; i < hi; ++i) {
      for (int ear = 0; ear < 2; ++ear) {
        double x = (ear == 0 ? left[i] : right[i]) * gain * 32767.0;
        clip.samples[i * 2 + static_cast<std::size_t>(ear)] =
            static_cast<std::int16_t>(std::clamp(std::lround(x), -32767L, 32767L));
      }
    }
  });
  return clip;
}

PcmClip render_recipe_text(std::string_view json_text, std::string_view where) {
  return render_recipe(parse_recipe(json_text, where));
}

}  // namespace engine

#include "engine/audio/synth.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include "engine/audio/dsp.h"
#include "engine/audio/fx.h"
#include "engine/audio/parallel.h"
#include "engine/audio/voice_render.h"

namespace engine {
namespace {

using namespace synth;

constexpr double kEdgeFade = 0.005;  // guard fade at the end of a one-shot clip

std::size_t frame_at(double seconds) {
  return static_cast<std::size_t>(std::llround(std::max(seconds, 0.0) * kSampleRate));
}

/// The dry mix and the two effect sends; a send the recipe never applies
/// stays empty (writes to it are dropped).
struct Mix {
  StereoBuffer dry;
  StereoBuffer echo;
  StereoBuffer reverb;

  Mix() = default;
  Mix(std::size_t frames, bool echoes, bool reverbs)
      : dry(frames), echo(echoes ? frames : 0), reverb(reverbs ? frames : 0) {}

  /// Tasks that allocate the channels, for threads to share: touching fresh
  /// memory is a good part of a long clip's render.
  std::vector<std::function<void()>> allocations(std::size_t frames, bool echoes, bool reverbs) {
    std::vector<std::function<void()>> tasks;
    for (std::vector<float>* ch : {&dry.left, &dry.right}) tasks.push_back([ch, frames] { ch->assign(frames, 0.0f); });
    if (echoes)
      for (std::vector<float>* ch : {&echo.left, &echo.right}) tasks.push_back([ch, frames] { ch->assign(frames, 0.0f); });
    if (reverbs)
      for (std::vector<float>* ch : {&reverb.left, &reverb.right})
        tasks.push_back([ch, frames] { ch->assign(frames, 0.0f); });
    return tasks;
  }

  void add(const std::vector<float>& mono, double start_seconds, double gain, double pan, const Sends& sends) {
    add_within(mono, start_seconds, gain, pan, sends, 0, dry.frames());
  }
  /// Only the frames in [lo, hi): parts of one mix can be added on threads of their own.
  void add_within(const std::vector<float>& mono, double start_seconds, double gain, double pan, const Sends& sends,
                  std::size_t lo, std::size_t hi) {
    std::size_t at = frame_at(start_seconds);
    dry.add(mono, at, gain, pan, lo, hi);
    echo.add(mono, at, gain * sends.echo, pan, lo, hi);
    reverb.add(mono, at, gain * sends.reverb, pan, lo, hi);
  }
};

void add_layers(const std::vector<EffectLayer>& layers, double offset, std::uint64_t seed, Mix& mix) {
  for (std::size_t l = 0; l < layers.size(); ++l) {
    const EffectLayer& layer = layers[l];
    double gain = layer.volume;
    for (int i = 0; i < layer.repeat; ++i, gain *= layer.fade) {
      double ratio = std::exp2(i * layer.transpose / 12.0);
      if (!layer.notes_hz.empty()) {
        ratio *= layer.notes_hz[static_cast<std::size_t>(i)] / layer.pitch.front().hz;
      }
      std::vector<PitchPoint> pitch = layer.pitch;
      for (auto& p : pitch) {
        p.hz *= ratio;
      }
      auto note = render_note(layer.voice, pitch, layer.duration, mix_seed(seed, l * 4096 + static_cast<std::size_t>(i)));
      mix.add(note, offset + layer.start + i * layer.interval, gain, layer.pan, layer.sends);
    }
  }
}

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

/// One note of a track, placed.
struct Placed {
  const std::vector<float>* note;
  double start;
  double gain;
  const Track* track;
};

/// Every note of every track, placed in time, its samples from `cache`.
std::vector<Placed> place_notes(const Music& m, std::uint64_t seed, NoteCache& cache) {
  std::vector<Placed> placed;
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
      placed.push_back({&note, start, track.volume * velocity, &track});
    }
  }
  return placed;
}

void mark_notes(const Music& m, NoteCache& cache) {
  double beat = m.beat_seconds();
  for (const Track& track : m.tracks) {
    for (const auto& ev : track.events) cache.mark(ev.instrument, ev.hz, ev.beats * beat * track.gate);
  }
}

/// Each thread takes a stretch of time and adds every note's part in it, in
/// track and event order: each sample sums the same terms in the same order
/// as one thread would.
void add_notes(const std::vector<Placed>& placed, Mix& mix, int parts) {
  run_parts(parts, [&](int p) {
    const auto [lo, hi] = part_range(mix.dry.frames(), p, parts);
    for (const Placed& n : placed) mix.add_within(*n.note, n.start, n.gain, n.track->pan, n.track->sends, lo, hi);
  });
}

/// Surf of one bed in one ear: noise through a low-pass that opens as each
/// swell rises.
struct BedEar {
  std::size_t bed = 0;
  int ear = 0;
  std::vector<float> samples;
};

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

std::vector<float> bed_samples(const Music& m, const Bed& bed, const std::vector<double>& height, bool loop,
                               std::uint64_t noise_seed, std::size_t frames) {
  double body = m.body_seconds();
  double period = bed.period_beats * m.beat_seconds();
  const std::size_t swells = height.size();
  Rng noise(noise_seed);
  Biquad filter;
  std::vector<float> out(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    double phase = t / period;
    auto k = static_cast<std::size_t>(phase);
    double f = phase - static_cast<double>(k);
    double shape = f < bed.rise ? std::pow(std::sin(std::numbers::pi / 2 * f / bed.rise), 2)
                                : std::pow(std::cos(std::numbers::pi / 2 * (f - bed.rise) / (1 - bed.rise)), 2);
    shape *= height[std::min(k, swells - 1)];
    if (i % 64 == 0) {
      filter.set(FilterType::lowpass, bed.cutoff_low + (bed.cutoff_high - bed.cutoff_low) * shape, 0.6);
    }
    double level = bed.floor + (1 - bed.floor) * shape;
    if (!loop) {
      level *= std::min({1.0, t / 1.0, (body - t) / 2.0});
    }
    out[i] = static_cast<float>(level * bed.volume) * filter.process(noise.bipolar());
  }
  return out;
}

/// Adds the beds, bed by bed; the ears write channels of their own, so they
/// run side by side.
void add_beds(const Music& m, const std::vector<BedEar>& surf, Mix& mix, int parts) {
  auto ear = [&](int e) {
    std::vector<float>& dest = e == 0 ? mix.dry.left : mix.dry.right;
    std::vector<float>& rev = e == 0 ? mix.reverb.left : mix.reverb.right;
    std::vector<float>& ech = e == 0 ? mix.echo.left : mix.echo.right;
    for (const BedEar& s : surf) {
      if (s.ear != e) continue;
      const Bed& bed = m.beds[s.bed];
      const std::vector<float>& out = s.samples;
      for (std::size_t i = 0; i < out.size(); ++i) {
        dest[i] += out[i];
        if (!rev.empty()) rev[i] += out[i] * static_cast<float>(bed.sends.reverb);
        if (!ech.empty()) ech[i] += out[i] * static_cast<float>(bed.sends.echo);
      }
    }
  };
  if (parts >= 2) {
    run_parts(2, ear);
  } else {
    ear(0);
    ear(1);
  }
}

/// A music clip's dry mix and sends. The independent parts (allocating the
/// channels, every distinct note, the surf of each ear) are shared among
/// `parts` threads; the sums then follow the one-thread order exactly.
void mix_music(const Recipe& recipe, std::size_t total, bool echoes, bool reverbs, Mix& mix, int parts) {
  const Music& m = recipe.music;
  NoteCache cache(m, recipe.seed);
  mark_notes(m, cache);
  std::vector<std::function<void()>> tasks = mix.allocations(total, echoes, reverbs);
  std::vector<BedEar> surf;
  const std::size_t bed_frames = std::min(frame_at(m.body_seconds()), total);
  std::vector<std::vector<double>> heights;
  for (std::size_t b = 0; b < m.beds.size(); ++b) {
    heights.push_back(swell_heights(m, m.beds[b], mix_seed(recipe.seed, 0xBED0 + b)));
    for (int e = 0; e < 2; ++e) surf.push_back({b, e, {}});
  }
  // The longest tasks first, so no thread is left with one at the end.
  for (BedEar& s : surf) {
    tasks.insert(tasks.begin(), [&m, &s, &heights, &recipe, bed_frames] {
      s.samples = bed_samples(m, m.beds[s.bed], heights[s.bed], recipe.loop,
                              mix_seed(recipe.seed, 0xBED100 + s.bed * 2 + static_cast<std::size_t>(s.ear)), bed_frames);
    });
  }
  for (auto& t : cache.render_tasks()) tasks.push_back(std::move(t));
  run_tasks(parts, tasks);

  add_notes(place_notes(m, recipe.seed, cache), mix, parts);
  add_beds(m, surf, mix, parts);
  for (std::size_t c = 0; c < m.cues.size(); ++c) {
    add_layers(m.cues[c].layers, m.cues[c].beat * m.beat_seconds(), mix_seed(recipe.seed, 0xC0E + c), mix);
  }
}

}  // namespace

PcmClip render_recipe(const Recipe& recipe, double* applied_gain) {
  const std::size_t total = render_frames(recipe);
  // Effects are short: threads would cost more than they save.
  const int parts = recipe.kind == Recipe::Kind::music ? render_threads() : 1;
  const bool echoes = recipe.echo.mix > 0 && recipe.echo.repeats > 0;
  const bool reverbs = recipe.reverb.mix > 0 && recipe.reverb.decay > 0;
  Mix mix;
  if (recipe.kind == Recipe::Kind::effect) {
    mix = Mix(total, echoes, reverbs);
    add_layers(recipe.layers, 0, recipe.seed, mix);
  } else {
    mix_music(recipe, total, echoes, reverbs, mix, parts);
  }
  StereoBuffer& out = mix.dry;
  apply_echo(recipe.echo, mix.echo, out);
  apply_reverb(recipe.reverb, mix.reverb, out, std::min(parts, 2));

  const std::size_t frames = clip_frames(recipe);
  if (recipe.loop) {
    // What rings past the loop point is heard at the start of the next pass.
    for (std::size_t i = frames; i < total; ++i) {
      out.left[i % frames] += out.left[i];
      out.right[i % frames] += out.right[i];
    }
  } else {
    std::size_t fade = std::min(frames, frame_at(kEdgeFade));
    for (std::size_t i = 0; i < fade; ++i) {
      auto g = static_cast<float>(i) / static_cast<float>(fade);
      out.left[frames - 1 - i] *= g;
      out.right[frames - 1 - i] *= g;
    }
  }

  float peak = 0;
  for (std::size_t i = 0; i < frames; ++i) {
    peak = std::max({peak, std::abs(out.left[i]), std::abs(out.right[i])});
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
        double x = (ear == 0 ? out.left[i] : out.right[i]) * gain * 32767.0;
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

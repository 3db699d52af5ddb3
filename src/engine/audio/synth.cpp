#include "engine/audio/synth.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include "engine/audio/dsp.h"
#include "engine/audio/fx.h"
#include "engine/audio/voice_render.h"

namespace engine {
namespace {

using namespace synth;

constexpr double kEdgeFade = 0.005;  // guard fade at the end of a one-shot clip

std::size_t frame_at(double seconds) {
  return static_cast<std::size_t>(std::llround(std::max(seconds, 0.0) * kSampleRate));
}

/// The dry mix and the two effect sends.
struct Mix {
  StereoBuffer dry;
  StereoBuffer echo;
  StereoBuffer reverb;

  explicit Mix(std::size_t frames) : dry(frames), echo(frames), reverb(frames) {}

  void add(const std::vector<float>& mono, double start_seconds, double gain, double pan, const Sends& sends) {
    std::size_t at = frame_at(start_seconds);
    dry.add(mono, at, gain, pan);
    echo.add(mono, at, gain * sends.echo, pan);
    reverb.add(mono, at, gain * sends.reverb, pan);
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

  const std::vector<float>& get(std::size_t instrument, double hz, double gate) {
    auto gate_frames = frame_at(gate);
    auto key = std::make_tuple(instrument, std::bit_cast<std::uint64_t>(hz), gate_frames);
    auto it = notes_.find(key);
    if (it == notes_.end()) {
      std::uint64_t s = mix_seed(mix_seed(seed_, instrument), std::get<1>(key) ^ (gate_frames << 20));
      auto note = render_note(music_.instruments[instrument], {PitchPoint{0, hz}},
                              static_cast<double>(gate_frames) / kSampleRate, s);
      it = notes_.emplace(key, std::move(note)).first;
    }
    return it->second;
  }

 private:
  const Music& music_;
  std::uint64_t seed_;
  std::map<std::tuple<std::size_t, std::uint64_t, std::size_t>, std::vector<float>> notes_;
};

void add_tracks(const Music& m, std::uint64_t seed, Mix& mix) {
  NoteCache cache(m, seed);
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
      mix.add(note, start, track.volume * velocity, track.pan, track.sends);
    }
  }
}

/// Surf: noise per ear through a low-pass that opens as each swell rises.
void add_beds(const Music& m, bool loop, std::uint64_t seed, Mix& mix) {
  double body = m.body_seconds();
  std::size_t frames = std::min(frame_at(body), mix.dry.frames());
  for (std::size_t b = 0; b < m.beds.size(); ++b) {
    const Bed& bed = m.beds[b];
    double period = bed.period_beats * m.beat_seconds();
    auto swells = static_cast<std::size_t>(std::llround(body / period)) + 1;
    Rng heights(mix_seed(seed, 0xBED0 + b));
    std::vector<double> height(swells);
    for (auto& h : height) {
      h = 1.0 - bed.vary * heights.unit();
    }
    for (int ear = 0; ear < 2; ++ear) {
      Rng noise(mix_seed(seed, 0xBED100 + b * 2 + static_cast<std::size_t>(ear)));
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
      StereoBuffer& dry = mix.dry;
      std::vector<float>& dest = ear == 0 ? dry.left : dry.right;
      std::vector<float>& rev = ear == 0 ? mix.reverb.left : mix.reverb.right;
      std::vector<float>& ech = ear == 0 ? mix.echo.left : mix.echo.right;
      for (std::size_t i = 0; i < frames; ++i) {
        dest[i] += out[i];
        rev[i] += out[i] * static_cast<float>(bed.sends.reverb);
        ech[i] += out[i] * static_cast<float>(bed.sends.echo);
      }
    }
  }
}

}  // namespace

PcmClip render_recipe(const Recipe& recipe, double* applied_gain) {
  const std::size_t total = render_frames(recipe);
  Mix mix(total);
  if (recipe.kind == Recipe::Kind::effect) {
    add_layers(recipe.layers, 0, recipe.seed, mix);
  } else {
    const Music& m = recipe.music;
    add_tracks(m, recipe.seed, mix);
    add_beds(m, recipe.loop, recipe.seed, mix);
    for (std::size_t c = 0; c < m.cues.size(); ++c) {
      add_layers(m.cues[c].layers, m.cues[c].beat * m.beat_seconds(), mix_seed(recipe.seed, 0xC0E + c), mix);
    }
  }
  StereoBuffer& out = mix.dry;
  apply_echo(recipe.echo, mix.echo, out);
  apply_reverb(recipe.reverb, mix.reverb, out);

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
  for (std::size_t i = 0; i < frames; ++i) {
    for (int ear = 0; ear < 2; ++ear) {
      double x = (ear == 0 ? out.left[i] : out.right[i]) * gain * 32767.0;
      clip.samples[i * 2 + static_cast<std::size_t>(ear)] =
          static_cast<std::int16_t>(std::clamp(std::lround(x), -32767L, 32767L));
    }
  }
  return clip;
}

PcmClip render_recipe_text(std::string_view json_text, std::string_view where) {
  return render_recipe(parse_recipe(json_text, where));
}

}  // namespace engine

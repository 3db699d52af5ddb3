#include "engine/audio/voice_render.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/dsp.h"
#include "engine/audio/pcm_clip.h"

namespace engine::synth {
namespace {

constexpr double kDt = 1.0 / kSampleRate;
constexpr int kFilterStep = 32;  // samples between cutoff updates of a sweeping filter

/// Walks a pitch curve forward in time, interpolating in log frequency.
class PitchCursor {
 public:
  explicit PitchCursor(const std::vector<PitchPoint>& points) : points_(points) {}

  bool constant() const { return points_.size() == 1; }

  double at(double t) {
    while (next_ + 1 < points_.size() && points_[next_ + 1].time <= t) {
      ++next_;
    }
    const PitchPoint& a = points_[next_];
    if (next_ + 1 >= points_.size() || t <= a.time) {
      return a.hz;
    }
    const PitchPoint& b = points_[next_ + 1];
    double span = b.time - a.time;
    double u = span > 0 ? (t - a.time) / span : 1.0;
    return a.hz * std::pow(b.hz / a.hz, u);
  }

 private:
  const std::vector<PitchPoint>& points_;
  std::size_t next_ = 0;
};

double pitch_offset_semitones(const Voice& v, double t) {
  double semis = 0;
  if (v.sweep.semitones != 0) {
    semis += v.sweep.semitones * std::min(t / v.sweep.time, 1.0);
  }
  if (v.vibrato.depth > 0) {
    double ramp = 1.0;
    if (v.vibrato.delay > 0) {
      double u = std::min(t / v.vibrato.delay, 1.0);
      ramp = u * u * (3 - 2 * u);
    }
    semis += v.vibrato.depth * ramp * sine_turns(v.vibrato.rate * t);
  }
  return semis;
}

class SweptFilter {
 public:
  SweptFilter(const Filter& f, double gate) : spec_(f), time_(f.time > 0 ? f.time : gate) {
    filter_.set(f.type, f.cutoff, f.q);
  }
  float process(float x, std::size_t i) {
    if (spec_.type == FilterType::none) {
      return x;
    }
    if (spec_.cutoff_end > 0 && i % kFilterStep == 0) {
      double u = std::min(static_cast<double>(i) * kDt / std::max(time_, kDt), 1.0);
      filter_.set(spec_.type, spec_.cutoff * std::pow(spec_.cutoff_end / spec_.cutoff, u), spec_.q);
    }
    return filter_.process(x);
  }

 private:
  Filter spec_;
  double time_;
  Biquad filter_;
};

/// Karplus-Strong string: a burst of noise circulating in a tuned, lossy
/// delay line. The loop's low-pass is sized so the fundamental takes
/// pluck_decay to fall 60 dB (upper partials fade sooner, as on a real
/// string), and an all-pass supplies the fractional delay that keeps high
/// notes in tune.
void render_pluck(const Voice& v, double hz, std::vector<float>& out, Rng& rng) {
  hz = std::clamp(hz, 20.0, kSampleRate / 6.0);
  const double period = kSampleRate / hz;
  const double w = 2 * std::numbers::pi * hz / kSampleRate;
  const double target = std::pow(10.0, -3.0 / (v.pluck_decay * hz));  // loop gain per period

  // One-zero low-pass y = (1 - s) x[n] + s x[n - 1]: its gain at w is
  // sqrt(1 - 2 s (1 - s) (1 - cos w)); solve for the loss we want, at most s = 0.5.
  const double want = std::min(1.0, target);
  const double c = (1 - want * want) / (2 * (1 - std::cos(w)));
  const double s = c >= 0.25 ? 0.5 : (1 - std::sqrt(1 - 4 * c)) / 2;
  const double filter_gain = std::sqrt(1 - 2 * s * (1 - s) * (1 - std::cos(w)));
  const double loss = std::min(0.99995, target / filter_gain);

  // Integer delay plus an all-pass of 0.1..1.1 samples; the filter adds s.
  const double rest = period - s;
  const auto whole = static_cast<std::size_t>(std::floor(rest - 0.1));
  const double frac = rest - static_cast<double>(whole);
  const double eta = (1 - frac) / (1 + frac);

  const auto burst = static_cast<std::size_t>(std::ceil(period));
  const double smooth = 0.9 * (1.0 - v.pluck_brightness);
  std::vector<double> excite(burst);
  double lp = 0, mean = 0;
  for (auto& e : excite) {
    lp = lp * smooth + rng.bipolar() * (1 - smooth);
    e = lp;
    mean += lp;
  }
  mean /= static_cast<double>(burst);

  std::vector<double> y(out.size(), 0.0);
  double filtered_prev = 0, allpass_prev = 0;
  double dc_in = 0, dc_out = 0;  // blocks what sits near 0 Hz in the loop
  const double dc_pole = 1 - 2 * std::numbers::pi * 20.0 / kSampleRate;
  for (std::size_t n = 0; n < y.size(); ++n) {
    double a = n >= whole ? y[n - whole] : 0.0;
    double b = n >= whole + 1 ? y[n - whole - 1] : 0.0;
    double filtered = (1 - s) * a + s * b;
    double allpass = eta * filtered + filtered_prev - eta * allpass_prev;
    filtered_prev = filtered;
    allpass_prev = allpass;
    y[n] = (n < burst ? excite[n] - mean : 0.0) + loss * allpass;
    dc_out = y[n] - dc_in + dc_pole * dc_out;
    dc_in = y[n];
    out[n] = static_cast<float>(dc_out);
  }
}

}  // namespace

std::vector<float> render_note(const Voice& v, const std::vector<PitchPoint>& pitch, double gate,
                               std::uint64_t seed) {
  auto frames = static_cast<std::size_t>(std::llround((gate + release_seconds(v)) * kSampleRate));
  std::vector<float> out(frames, 0.0f);
  Rng rng(seed);
  PitchCursor cursor(pitch);

  if (v.wave == Wave::pluck) {
    render_pluck(v, cursor.at(0), out, rng);
  } else if (v.wave == Wave::noise) {
    for (auto& s : out) {
      s = rng.bipolar() * static_cast<float>(v.partials.front().amp);
    }
  } else {
    const std::size_t count = v.partials.size();
    std::vector<double> phase(count, 0.0);
    std::vector<double> level(count);
    std::vector<double> fall(count);  // per-sample factor of each partial's own decay
    for (std::size_t k = 0; k < count; ++k) {
      level[k] = v.partials[k].amp;
      fall[k] = v.partials[k].decay > 0 ? std::exp(-kDt / v.partials[k].decay) : 1.0;
    }
    bool steady = cursor.constant() && v.sweep.semitones == 0 && v.vibrato.depth == 0;
    double hz = cursor.at(0);
    for (std::size_t i = 0; i < frames; ++i) {
      if (!steady) {
        double t = static_cast<double>(i) * kDt;
        hz = cursor.at(t) * std::exp2(pitch_offset_semitones(v, t) / 12.0);
      }
      double s = 0;
      for (std::size_t k = 0; k < count; ++k) {
        double step = hz * v.partials[k].ratio * kDt;
        double gain = level[k];
        level[k] *= fall[k];
        if (step >= 0.48) {
          continue;  // above Nyquist: would only alias
        }
        s += gain * oscillator(v.wave, phase[k], step, v.duty);
        phase[k] += step;
        if (phase[k] >= 1.0) {
          phase[k] -= 1.0;
        }
      }
      out[i] = static_cast<float>(s);
    }
  }

  if (v.breath > 0) {
    Biquad band;
    band.set(FilterType::bandpass, std::min(cursor.at(0) * 2.0, 8000.0), 1.2);
    Rng air(mix_seed(seed, 0xB1EA7));
    for (auto& s : out) {
      s += static_cast<float>(v.breath) * band.process(air.bipolar());
    }
  }

  SweptFilter filter(v.filter, gate);
  for (std::size_t i = 0; i < frames; ++i) {
    double t = static_cast<double>(i) * kDt;
    float env = static_cast<float>(envelope_level(v.envelope, t, gate) * v.volume);
    out[i] = filter.process(out[i], i) * env;
  }
  return out;
}

}  // namespace engine::synth

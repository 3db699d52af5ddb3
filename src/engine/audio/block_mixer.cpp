#include "engine/audio/block_mixer.h"

#include <algorithm>
#include <barrier>
#include <cmath>
#include <numbers>
#include <thread>

#include "engine/audio/parallel.h"
#include "engine/audio/pcm_clip.h"

namespace engine::synth {

namespace {

constexpr std::size_t kBlock = 16384;
constexpr std::size_t kFilterStep = 64;  // frames between cutoff updates of the surf's filter

/// One ear's buses for the block being mixed, and the echo send's recent past.
struct EarBuses {
  std::vector<float> dry;
  std::vector<float> reverb_send;
  std::vector<float> echo_send;  // this block's
  std::vector<float> echo_ring;  // the send by frame % size, far enough back for the longest tap
  std::optional<ReverbEar> reverb;
};

void add_sound(const PlacedSound& s, int ear, std::size_t from, std::size_t n, EarBuses& b, bool echoes, bool reverbs) {
  const std::vector<std::int16_t>& mono = s.sound->samples;
  if (s.at >= from + n || s.at + mono.size() <= from) return;
  const std::size_t first = from > s.at ? from - s.at : 0;
  const std::size_t last = std::min(mono.size(), from + n - s.at);
  const std::size_t shift = s.at - from + first;  // block index of sample `first`
  const float step = s.sound->step;
  auto add = [&](std::vector<float>& bus, float gain) {
    float* out = bus.data() + shift;
    const float scale = gain * step;
    for (std::size_t i = first; i < last; ++i) *out++ += static_cast<float>(mono[i]) * scale;
  };
  const auto e = static_cast<std::size_t>(ear);
  if (s.to_dry) add(b.dry, s.dry[e]);
  if (echoes && s.to_echo) add(b.echo_send, s.echo[e]);
  if (reverbs && s.to_reverb) add(b.reverb_send, s.reverb[e]);
}

/// Makes the placed sounds' samples, and lets each go once the mix has
/// passed its last placement.
class SampleKeeper {
 public:
  SampleKeeper(std::deque<SoundSamples>& sounds, int parts) : parts_(parts) {
    for (SoundSamples& l : sounds) {
      if (l.first != std::numeric_limits<std::size_t>::max()) live_.push_back(&l);
    }
  }
  /// Makes every sound, all at once: the threads share one large batch,
  /// and most sounds of a piece are placed in its first bars anyway.
  void make_all() {
    std::vector<std::function<void()>> tasks;
    for (SoundSamples* l : live_) tasks.push_back([l] { l->keep(l->make()); });
    run_tasks(parts_, tasks);
  }
  /// Lets go of the sounds that end by frame `end` wherever they are placed.
  void release_ended(std::size_t end) {
    std::erase_if(live_, [end](SoundSamples* l) {
      if (l->last + l->samples.size() > end) return false;
      l->release();
      return true;
    });
  }

 private:
  int parts_;
  std::vector<SoundSamples*> live_;
};

}  // namespace

std::size_t frame_at(double seconds) {
  return static_cast<std::size_t>(std::llround(std::max(seconds, 0.0) * kSampleRate));
}

void SoundSamples::keep(const std::vector<float>& made) {
  float peak = 0;
  for (float x : made) peak = std::max(peak, std::abs(x));
  step = peak / 32767.0f;
  samples.resize(made.size());
  for (std::size_t i = 0; i < made.size(); ++i) {
    samples[i] = step > 0 ? to_pcm16(made[i] / step) : std::int16_t{0};
  }
}

PlacedSound place_sound(const SoundSamples& sound, double start_seconds, double gain, double pan, const Sends& sends) {
  PlacedSound s;
  s.sound = &sound;
  s.at = frame_at(start_seconds);
  const PanGains g = pan_gains(pan);
  auto set = [&](std::array<float, 2>& out, bool& on, double bus_gain) {
    on = bus_gain != 0;
    out = {g.left * static_cast<float>(bus_gain), g.right * static_cast<float>(bus_gain)};
  };
  set(s.dry, s.to_dry, gain);
  set(s.echo, s.to_echo, gain * sends.echo);
  set(s.reverb, s.to_reverb, gain * sends.reverb);
  return s;
}

SurfEar::SurfEar(const Music& music, const Bed& bed, std::vector<double> heights, bool loop, std::uint64_t noise_seed,
                 std::size_t frames)
    : bed_(&bed),
      body_(music.body_seconds()),
      period_(bed.period_beats * music.beat_seconds()),
      heights_(std::move(heights)),
      loop_(loop),
      frames_(frames),
      noise_(noise_seed) {}

void SurfEar::add(std::size_t from, std::size_t n, float* dry, float* reverb_send, float* echo_send) {
  const Bed& bed = *bed_;
  const std::size_t swells = heights_.size();
  const std::size_t end = std::min(from + n, frames_);
  for (std::size_t i = from; i < end; ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    double phase = t / period_;
    auto k = static_cast<std::size_t>(phase);
    double f = phase - static_cast<double>(k);
    double shape = f < bed.rise ? std::pow(std::sin(std::numbers::pi / 2 * f / bed.rise), 2)
                                : std::pow(std::cos(std::numbers::pi / 2 * (f - bed.rise) / (1 - bed.rise)), 2);
    shape *= heights_[std::min(k, swells - 1)];
    if (i % kFilterStep == 0) {
      filter_.set(FilterType::lowpass, bed.cutoff_low + (bed.cutoff_high - bed.cutoff_low) * shape, 0.6);
    }
    double level = bed.floor + (1 - bed.floor) * shape;
    if (!loop_) {
      level *= std::min({1.0, t / 1.0, (body_ - t) / 2.0});
    }
    const float out = static_cast<float>(level * bed.volume) * filter_.process(noise_.bipolar());
    const std::size_t j = i - from;
    dry[j] += out;
    if (reverb_send) reverb_send[j] += out * static_cast<float>(bed.sends.reverb);
    if (echo_send) echo_send[j] += out * static_cast<float>(bed.sends.echo);
  }
}

void mix_blocks(ClipMix& mix, std::size_t total, int parts, const MixedBlock& out) {
  const bool echoes = !mix.echo_taps.empty();
  const bool reverbs = mix.reverb.has_value();
  const std::size_t ring = echoes ? mix.echo_taps.back().shift + kBlock : 0;
  std::array<EarBuses, 2> buses;
  for (int e = 0; e < 2; ++e) {
    EarBuses& b = buses[static_cast<std::size_t>(e)];
    b.dry.resize(kBlock);
    if (reverbs) {
      b.reverb_send.resize(kBlock);
      b.reverb.emplace(*mix.reverb, e == 1);
    }
    if (echoes) {
      b.echo_send.resize(kBlock);
      b.echo_ring.assign(ring, 0.0f);
    }
  }
  SampleKeeper keeper(mix.samples_of, std::max(parts, 1));
  const float wet = reverbs ? static_cast<float>(mix.reverb->mix) : 0.0f;

  // The ear's own buses for a block: sounds, surf, later sounds.
  auto gather = [&](int ear, std::size_t from, std::size_t n) {
    EarBuses& b = buses[static_cast<std::size_t>(ear)];
    std::fill_n(b.dry.begin(), n, 0.0f);
    if (reverbs) std::fill_n(b.reverb_send.begin(), n, 0.0f);
    if (echoes) std::fill_n(b.echo_send.begin(), n, 0.0f);
    for (const PlacedSound& s : mix.sounds) add_sound(s, ear, from, n, b, echoes, reverbs);
    for (SurfEar& s : mix.surf[static_cast<std::size_t>(ear)]) {
      s.add(from, n, b.dry.data(), reverbs ? b.reverb_send.data() : nullptr, echoes ? b.echo_send.data() : nullptr);
    }
    for (const PlacedSound& s : mix.later) add_sound(s, ear, from, n, b, echoes, reverbs);
    if (echoes) {
      std::size_t at = from % ring;
      for (std::size_t j = 0; j < n; ++j, at = at + 1 == ring ? 0 : at + 1) b.echo_ring[at] = b.echo_send[j];
    }
  };
  // The effects, which read both ears' sends, then the block into the clip.
  auto finish = [&](int ear, std::size_t from, std::size_t n) {
    EarBuses& b = buses[static_cast<std::size_t>(ear)];
    const EarBuses& l = buses[0];
    const EarBuses& r = buses[1];
    // Tap by tap over the block: each frame still sums its taps nearest first.
    for (const EchoTap& tap : mix.echo_taps) {
      if (from + n <= tap.shift) break;
      const std::size_t first = from >= tap.shift ? 0 : tap.shift - from;
      const float g = ear == 0 ? tap.to_left : tap.to_right;
      std::size_t at = (from + first - tap.shift) % ring;
      for (std::size_t j = first; j < n; ++j, at = at + 1 == ring ? 0 : at + 1) {
        const float v = mix.pingpong ? 0.5f * (l.echo_ring[at] + r.echo_ring[at]) : b.echo_ring[at];
        b.dry[j] += g * v;
      }
    }
    if (reverbs) {
      for (std::size_t j = 0; j < n; ++j) {
        b.dry[j] += wet * b.reverb->process(reverb_input(l.reverb_send[j], r.reverb_send[j]));
      }
    }
    out(ear, from, b.dry.data(), n);
  };
  // Between blocks, while no ear reads a sound's samples.
  auto next_block = [&](std::size_t end) { keeper.release_ended(end); };
  keeper.make_all();

  if (parts >= 2) {
    std::barrier sync(2);
    auto ear = [&](int e) {
      for (std::size_t from = 0; from < total; from += kBlock) {
        const std::size_t n = std::min(kBlock, total - from);
        gather(e, from, n);
        sync.arrive_and_wait();  // both ears' sends are whole
        finish(e, from, n);
        if (e == 0) next_block(from + n);
        sync.arrive_and_wait();  // both have read them before the next block writes
      }
    };
    std::thread right_ear(ear, 1);
    ear(0);
    right_ear.join();
  } else {
    for (std::size_t from = 0; from < total; from += kBlock) {
      const std::size_t n = std::min(kBlock, total - from);
      gather(0, from, n);
      gather(1, from, n);
      finish(0, from, n);
      finish(1, from, n);
      next_block(from + n);
    }
  }
}

}  // namespace engine::synth

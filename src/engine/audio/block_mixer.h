#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "engine/audio/dsp.h"
#include "engine/audio/fx.h"
#include "engine/audio/recipe.h"

namespace engine::synth {

/// A rendered sound placed in a clip: its samples start at frame `at` and go
/// to the dry mix and the two effect sends with these gains per ear. A
/// sound sent with a gain of 0 is not added to that bus at all.
struct SoundSamples;
struct PlacedSound {
  const SoundSamples* sound = nullptr;
  std::size_t at = 0;
  std::array<float, 2> dry{}, echo{}, reverb{};
  bool to_dry = false, to_echo = false, to_reverb = false;
};

/// A sound starting `start_seconds` into the clip with a gain and a pan.
PlacedSound place_sound(const SoundSamples& sound, double start_seconds, double gain, double pan, const Sends& sends);

/// The first frame of a time in seconds (0 for negative times).
std::size_t frame_at(double seconds);

/// Surf of one bed in one ear: noise through a low-pass that opens as each
/// swell rises, made a block at a time in frame order.
class SurfEar {
 public:
  /// `heights` of every swell; the surf lasts `frames` frames.
  SurfEar(const Music& music, const Bed& bed, std::vector<double> heights, bool loop, std::uint64_t noise_seed,
          std::size_t frames);
  /// Adds frames [from, from + n) to blocks that start at frame `from`;
  /// a null send is not kept. Called with consecutive blocks.
  void add(std::size_t from, std::size_t n, float* dry, float* reverb_send, float* echo_send);

 private:
  const Bed* bed_;
  double body_;
  double period_;
  std::vector<double> heights_;
  bool loop_;
  std::size_t frames_;
  Rng noise_;
  Biquad filter_;
};

/// The samples of a sound placed once or many times: made by the mixer as
/// it starts, and let go once the mix has passed the sound's last placement.
/// They are kept at 16 bits scaled to the sound's own peak, half the memory
/// of floats (a piece's notes are most of what its render holds), with a
/// step 96 dB under the sound's loudest sample.
struct SoundSamples {
  std::vector<std::int16_t> samples;          ///< each times `step` is the sample
  float step = 0;
  std::function<std::vector<float>()> make;  ///< equal on every call
  std::size_t first = std::numeric_limits<std::size_t>::max();  ///< earliest frame a placement starts
  std::size_t last = 0;                                       ///< latest frame a placement starts

  /// Notes a placement starting at `at`.
  void placed_at(std::size_t at) {
    first = std::min(first, at);
    last = std::max(last, at);
  }
  /// Keeps `made` at 16 bits.
  void keep(const std::vector<float>& made);
  /// Lets the samples go: a placement of the sound then adds nothing.
  void release() {
    std::vector<std::int16_t>().swap(samples);
    step = 0;
  }
};

/// Everything a clip mixes, in the order each frame sums it: the sounds,
/// the surf, the later sounds, then the echo of the echo send and the
/// reverb of the reverb send.
struct ClipMix {
  std::vector<PlacedSound> sounds;          ///< tracks' notes, or an effect's layers
  std::array<std::vector<SurfEar>, 2> surf;  ///< per ear, bed by bed
  std::vector<PlacedSound> later;           ///< cues, after the surf
  std::vector<EchoTap> echo_taps;
  bool pingpong = false;
  std::optional<Reverb> reverb;  ///< unset: no reverb
  /// The samples every placed sound points at (a deque: they stay put).
  std::deque<SoundSamples> samples_of;
};

/// Receives a finished block of one ear: frames [from, from + n). Called
/// for each ear in frame order, the two ears on their own threads.
using MixedBlock = std::function<void(int ear, std::size_t from, const float* samples, std::size_t n)>;

/// Mixes `total` frames block by block, handing each finished block to
/// `out`, the two ears side by side on two threads when `parts` >= 2 (the
/// sounds' samples made first, on up to `parts` threads). Each frame sums
/// the same terms in the same order as a mix of whole-clip buffers, so the
/// result is the same to the bit, while only a few blocks are held at a time.
void mix_blocks(ClipMix& mix, std::size_t total, int parts, const MixedBlock& out);

}  // namespace engine::synth

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/pcm_clip.h"

namespace engine::synth {

/// A clip's mix as it arrives from the mixer, kept in the finished clip's
/// own 16-bit samples: each block of each ear is scaled to its own peak
/// until the clip's peak, and so its gain, is known, then rescaled in place.
/// The mix is never held whole as floats (twice the clip's size). Only the
/// frames a loop folds its tail onto stay floats until the end.
///
/// A block's 16 bits are at least as fine as the clip's, so a sample ends
/// within one step of rounding the float mix itself; the peak, and so the
/// gain, is that of the float mix exactly.
class MixedClip {
 public:
  /// A clip of `frames` frames, `total` (at least `frames`) of them
  /// rendered: a loop folds what rings past its end onto its start; a clip
  /// that does not loop fades out over its last `fade` frames.
  MixedClip(std::size_t frames, std::size_t total, bool loop, std::size_t fade);

  /// Frames [from, from + n) of one ear, each ear in frame order. The two
  /// ears may arrive on two threads at once.
  void add(int ear, std::size_t from, const float* samples, std::size_t n);

  /// The loudest sample of either ear once everything has arrived.
  float peak() const;

  /// The clip with every sample times `gain` at full scale, rounded, on up
  /// to `parts` threads. Leaves this empty.
  PcmClip finish(double gain, int parts);

 private:
  /// A run of one ear's frames kept at 16 bits, each the float over `step`.
  struct Block {
    std::size_t from = 0, n = 0;
    float step = 0;
    float peak = 0;
  };
  struct Ear {
    std::vector<float> head;  ///< frames [0, head) as floats: a loop's tail lands there
    std::vector<Block> blocks;
  };

  void keep_block(int ear, std::size_t from, const float* samples, std::size_t n);

  std::size_t frames_;
  std::size_t fade_;
  bool loop_;
  std::array<Ear, 2> ears_;
  PcmClip clip_;
};

}  // namespace engine::synth

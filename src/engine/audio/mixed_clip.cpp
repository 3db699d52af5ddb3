/*
 * Collects a clip's mix block by block and turns it into 16-bit samples in two passes. On arrival,
 * add() sends each run of frames either to the float head or to a block scaled by its own peak;
 * once all frames are in, peak() gives the level from which a caller can choose the gain, and
 * finish() applies it. The order add, peak, finish matters, because finish() empties the object.
 */
#include "engine/audio/mixed_clip.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/audio/parallel.h"

namespace engine::synth {
namespace {

constexpr float kFullScale = 32767.0f;

}  // namespace

MixedClip::MixedClip(std::size_t frames, std::size_t total, bool loop, std::size_t fade)
    : frames_(frames), fade_(loop ? 0 : std::min(fade, frames)), loop_(loop) {
  // Every frame of the clip arrives (a render is never shorter than its clip):
  // its samples are left unwritten until then.
  assert(total >= frames);
  // Only the frames the tail can reach are kept as floats: 1000 frames with 1300 rendered give a
  // head of 300, and a tail longer than the clip makes the whole clip head.
  const std::size_t head = loop && total > frames ? std::min(frames, total - frames) : 0;
  for (Ear& e : ears_) e.head.assign(head, 0.0f);
  clip_.loop = loop;
  clip_.samples.resize(frames * 2);
}

void MixedClip::add(int ear, std::size_t from, const float* samples, std::size_t n) {
  if (frames_ == 0) return;
  Ear& e = ears_[static_cast<std::size_t>(ear)];
  const std::size_t head = e.head.size();
  for (std::size_t j = 0; j < n;) {
    const std::size_t i = from + j;
    std::size_t run = 0;
    if (i >= frames_) {
      if (!loop_) return;  // nothing rings past a one-shot clip's end
      // What rings past the loop point is heard at the start of the next pass.
      const std::size_t k = i % frames_;
      assert(k < head);
      run = std::min(n - j, head - k);
      for (std::size_t r = 0; r < run; ++r) e.head[k + r] += samples[j + r];
    } else if (i < head) {
      // This overwrites the head while the tail above adds to it, so an ear's first frames must
      // arrive before its tail.
      run = std::min(n - j, head - i);
      std::copy_n(samples + j, run, e.head.data() + i);
    } else {
      run = std::min(n - j, frames_ - i);
      keep_block(ear, i, samples + j, run);
    }
    j += run;
  }
}

void MixedClip::keep_block(int ear, std::size_t from, const float* samples, std::size_t n) {
  // The guard fade at a one-shot clip's end, on the floats, before their peak.
  auto value = [&](std::size_t r) {
    float x = samples[r];
    const std::size_t t = from + r;
    // With 100 frames and a fade of 4, frame 96 is scaled by 3/4 and frame 99 by 0. A fade of 0
    // never gets here, since t stays below frames_, so there is no division by zero.
    if (t + fade_ >= frames_) x *= static_cast<float>(frames_ - 1 - t) / static_cast<float>(fade_);
    return x;
  };
  Block b{from, n, 0.0f, 0.0f};
  for (std::size_t r = 0; r < n; ++r) b.peak = std::max(b.peak, std::abs(value(r)));
  b.step = b.peak / kFullScale;
  std::int16_t* out = clip_.samples.data() + from * 2 + static_cast<std::size_t>(ear);
  // A silent block has step 0 and is written as zeros instead of being divided by it.
  for (std::size_t r = 0; r < n; ++r) out[r * 2] = b.step > 0 ? to_pcm16(value(r) / b.step) : std::int16_t{0};
  ears_[static_cast<std::size_t>(ear)].blocks.push_back(b);
}

float MixedClip::peak() const {
  float peak = 0;
  for (const Ear& e : ears_) {
    for (float x : e.head) peak = std::max(peak, std::abs(x));
    for (const Block& b : e.blocks) peak = std::max(peak, b.peak);
  }
  return peak;
}

PcmClip MixedClip::finish(double gain, int parts) {
  const double scale = gain * kFullScale;
  run_parts(parts, [&](int part) {
    for (std::size_t ear = 0; ear < 2; ++ear) {
      const Ear& e = ears_[ear];
      std::int16_t* out = clip_.samples.data() + ear;
      const auto [head_lo, head_hi] = part_range(e.head.size(), part, parts);
      for (std::size_t i = head_lo; i < head_hi; ++i) out[i * 2] = to_pcm16(e.head[i] * scale);
      const auto [lo, hi] = part_range(e.blocks.size(), part, parts);
      for (std::size_t k = lo; k < hi; ++k) {
        const Block& b = e.blocks[k];
        // Undoes the block's own scale and applies the clip's in one factor: with block peak 0.5
        // and gain 2, a stored 32767 becomes 32767 * (0.5 / 32767) * (2 * 32767) = 32767. The
        // samples are rescaled in place, so each block must be visited just once.
        const double to = static_cast<double>(b.step) * scale;
        for (std::size_t i = b.from; i < b.from + b.n; ++i) out[i * 2] = to_pcm16(out[i * 2] * to);
      }
    }
  });
  ears_ = {};
  return std::move(clip_);
}

}  // namespace engine::synth

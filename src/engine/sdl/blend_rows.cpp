#include "engine/sdl/blend_rows.h"

#include <vector>

#include "engine/sdl/blend_row_kernels.h"

namespace engine {

/// The eight-pixel set, from a file of its own built for AVX2; null where
/// that file was built without it.
const BlendRows* avx2_blend_rows();

namespace {

std::vector<const BlendRows*> supported_sets() {
  std::vector<const BlendRows*> sets;
#if defined(__x86_64__) || defined(__i386__)
  __builtin_cpu_init();
  // Asked first: not even the AVX2 file's one function runs on a CPU without it.
  if (__builtin_cpu_supports("avx2")) {
    if (const BlendRows* avx2 = avx2_blend_rows()) sets.push_back(avx2);
  }
#endif
#if defined(__SSE2__)
  static constexpr BlendRows kSse2{"sse2", Rows<Sse2>::mod, Rows<Sse2>::plain, Rows<Sse2>::fill};
  sets.push_back(&kSse2);
#endif
  return sets;
}

}  // namespace

std::span<const BlendRows* const> blend_row_sets() {
  static const std::vector<const BlendRows*> sets = supported_sets();
  return sets;
}

const BlendRows* best_blend_rows() {
  static const BlendRows* const best = blend_row_sets().empty() ? nullptr : blend_row_sets().front();
  return best;
}

}  // namespace engine

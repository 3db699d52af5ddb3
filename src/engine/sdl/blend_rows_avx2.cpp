// Built with AVX2 on x86-64 (see CMakeLists.txt) and used only where the CPU
// has it: nothing else may live in this file, or code the CPU cannot run
// could end up shared with the rest of the program.
#include "engine/sdl/blend_row_kernels.h"

namespace engine {

const BlendRows* avx2_blend_rows() {
#if defined(__AVX2__)
  static constexpr BlendRows kAvx2{"avx2", Rows<Avx2, Sse2>::mod, Rows<Avx2, Sse2>::plain, Rows<Avx2, Sse2>::fill};
  return &kAvx2;
#else
  return nullptr;
#endif
}

}  // namespace engine

#include "engine/platform/heap_policy.h"

#include <cstdlib>  // before the test below: it brings the C library's own macros

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {
// Blocks of at least this size (sound buffers, pictures from 256 by 256
// pixels up) are mapped on their own. Pictures come and go in every size, so
// in the heap they leave holes that later ones fit only in part: at 4 MB, a
// tour's peak held 8 to 17 MB more of them. A fixed value also stops glibc
// from raising the threshold after each large free. Scratch that frames need
// again at these sizes is kept by its owners (the stretch scratch, the
// drivers' buffers), so nothing is mapped and unmapped frame after frame.
[[maybe_unused]] constexpr int kLargeBlock = static_cast<int>(kLargeBlockBytes);
// Free memory at the top of a heap beyond this goes back to the system. Set
// too, as a large free before the call may have raised it.
[[maybe_unused]] constexpr int kTrimBeyond = 128 * 1024;
}  // namespace

void return_large_blocks_to_system() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, kLargeBlock);
  mallopt(M_TRIM_THRESHOLD, kTrimBeyond);
#endif
}

void return_free_pages_to_system() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace engine

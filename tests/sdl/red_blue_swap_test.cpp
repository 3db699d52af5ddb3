/*
 * Checks the row swap against a plain per-pixel formula, for lengths 0 to 40 from each of four
 * starting offsets. The whole destination is compared, not just the row, so a write before or past
 * it shows up as a lost 0xDEADBEEF.
 */
#include "engine/sdl/red_blue_swap.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(RedBlueSwap, EveryLengthAndStartSwapsOnlyRedAndBlue) {
  // Lengths around the shuffles' widths, from starts off their alignment.
  std::vector<std::uint32_t> src(64);
  for (std::size_t i = 0; i < src.size(); ++i) src[i] = 0x01020304u * static_cast<std::uint32_t>(i + 1) ^ 0xA5C30F96u;
  for (int start = 0; start < 4; ++start) {
    for (int n = 0; n <= 40; ++n) {
      std::vector<std::uint32_t> dst(src.size(), 0xDEADBEEFu);
      engine::swap_red_blue_row(src.data() + start, dst.data() + start, n);
      for (int x = 0; x < static_cast<int>(dst.size()); ++x) {
        // Alpha and green stay put while the outer colour bytes trade places: 0x11223344 must come
        // out as 0x11443322.
        const std::uint32_t p = src[static_cast<std::size_t>(x)];
        const std::uint32_t want = x >= start && x < start + n
                                       ? (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu)
                                       : 0xDEADBEEFu;
        ASSERT_EQ(dst[static_cast<std::size_t>(x)], want) << "start " << start << ", length " << n << ", at " << x;
      }
    }
  }
}

}  // namespace

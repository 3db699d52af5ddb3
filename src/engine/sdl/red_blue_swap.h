#pragma once

#include <cstdint>

namespace engine {

/// Copies `n` 32-bit pixels from `src` to `dst` with the bytes of red and
/// blue exchanged (ABGR8888 to ARGB8888 and back), alpha and green as they
/// are. The ranges must not overlap. Picks the widest byte shuffle the CPU
/// has when first used: a full-frame backdrop copied this way costs what a
/// plain copy does, against twice that with the baseline's shifts and masks.
void swap_red_blue_row(const std::uint32_t* src, std::uint32_t* dst, int n);

}  // namespace engine

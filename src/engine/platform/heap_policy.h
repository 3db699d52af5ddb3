#pragma once

#include <cstddef>

namespace engine {

/// Blocks of at least this size come straight from the system once
/// return_large_blocks_to_system() has run, and go back to it when freed.
inline constexpr std::size_t kLargeBlockBytes = std::size_t{256} << 10;

/// Makes large blocks (pictures, sound buffers) come straight from the
/// system and go back to it when freed, instead of staying in the heap: the
/// game's peak memory is then what it uses, not the most it ever held. Call
/// once at start-up (it holds for every thread). Does nothing where the
/// allocator offers no such setting.
void return_large_blocks_to_system();

/// Hands the heap's free pages back to the system; for background threads
/// when they have just freed a lot (a batch of pictures, a sound render).
void return_free_pages_to_system();

}  // namespace engine

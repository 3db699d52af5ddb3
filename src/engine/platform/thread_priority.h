#pragma once

namespace engine {

/// Lowers the calling thread's scheduling priority, for background work
/// (rasters, saves) that must not take time from the frame loop
/// when the cores are busy. Threads it starts inherit the lower priority.
/// Does nothing where the system offers no per-thread priority.
void lower_this_thread_priority();

}  // namespace engine

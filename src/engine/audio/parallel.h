#pragma once

#include <algorithm>
#include <atomic>
#include <functional>
#include <cstddef>
#include <thread>
#include <vector>

namespace engine::synth {

/// Threads one render may use: a clip renders faster, and only one music
/// clip renders at a time, so the peak of memory stays that of one.
inline int render_threads() {
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

/// Runs fn(part) for part = 0 .. parts-1, each on a thread of its own (the
/// caller's included) and waits for all. Parts must not write the same data.
template <class Fn>
void run_parts(int parts, Fn fn) {
  if (parts <= 1) {
    fn(0);
    return;
  }
  std::vector<std::thread> others;
  others.reserve(static_cast<std::size_t>(parts - 1));
  for (int p = 1; p < parts; ++p) others.emplace_back([&fn, p] { fn(p); });
  fn(0);
  for (auto& t : others) t.join();
}

/// Runs every task on up to `parts` threads (the caller's included), each
/// thread taking the next task not yet started, and waits for all.
inline void run_tasks(int parts, const std::vector<std::function<void()>>& tasks) {
  std::atomic<std::size_t> next{0};
  run_parts(std::min<int>(parts, static_cast<int>(tasks.size())), [&](int) {
    for (std::size_t i = next++; i < tasks.size(); i = next++) tasks[i]();
  });
}

/// The half-open range of `count` items that part `p` of `parts` takes.
inline std::pair<std::size_t, std::size_t> part_range(std::size_t count, int p, int parts) {
  const auto n = static_cast<std::size_t>(parts);
  const auto i = static_cast<std::size_t>(p);
  return {count * i / n, count * (i + 1) / n};
}

}  // namespace engine::synth

#pragma once

#include <atomic>
#include <cstddef>

namespace engine {

/// Bytes held right now by large background jobs of one kind (a music
/// render), so that other background work can keep the sum of both within
/// bounds: the game's peak is when such jobs coincide, as at a scene switch.
class BackgroundMemory {
 public:
  /// Counts `bytes` while the hold lives.
  class Hold {
   public:
    explicit Hold(std::size_t bytes) : bytes_(bytes) { held_ += bytes_; }
    ~Hold() { held_ -= bytes_; }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    std::size_t bytes_;
  };

  static std::size_t held() { return held_.load(std::memory_order_relaxed); }

 private:
  static inline std::atomic<std::size_t> held_{0};
};

}  // namespace engine

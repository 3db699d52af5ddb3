#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// Seedable random numbers, one generator for the whole game.
class Random {
 public:
  explicit Random(std::uint64_t seed = 20261223) : gen_(seed) {}
  void seed(std::uint64_t s) { gen_.seed(s); }
  /// An integer in [min, max); min when the range is empty.
  int range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(gen_);
  }
  /// A float in [min, max], both ends included.
  float range(float min, float max) {
    if (max <= min) return min;
    const float t = static_cast<float>(gen_() - std::mt19937_64::min()) /
                    static_cast<float>(std::mt19937_64::max() - std::mt19937_64::min());
    return min + (max - min) * t;
  }

 private:
  std::mt19937_64 gen_;
};

}  // namespace engine

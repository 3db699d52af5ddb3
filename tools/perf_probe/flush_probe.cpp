/*
 * Times how long a PrefStore flush holds up its caller, at three store sizes. Each size gets a new
 * store in a temporary directory, filled and written once untimed; then 200 rounds each change one
 * key and flush. The timings of a size are reduced to one row of median, p99 and maximum.
 */
#include "flush_probe.h"

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/save/pref_store.h"
#include "frame_stats.h"

namespace probe {

namespace {

constexpr int kFlushesPerSize = 200;
constexpr int kSizes[] = {176, 1000, 10000};

/// Keys shaped like the game's: mostly ints, some floats, a few long strings.
void fill(engine::PrefStore& store, int keys) {
  const std::string quests(1200, 'q');
  for (int i = 0; i < keys; ++i) {
    const std::string key = "Zuraviz_key_" + std::to_string(i);
    // Keys 3, 13, 23 and so on are floats, and keys 7, 57, 107 and so on are the long strings. The
    // two tests cannot both hold, since the second implies a last digit of 7.
    if (i % 10 == 3) {
      store.set_float(key, 0.25f * static_cast<float>(i));
    } else if (i % 50 == 7) {
      store.set_string(key, quests);
    } else {
      store.set_int(key, i * 31);
    }
  }
}

}  // namespace

nlohmann::json measure_flushes() {
  namespace fs = std::filesystem;
  std::random_device random;
  const fs::path dir = fs::temp_directory_path() / ("tides-flush-probe-" + std::to_string(random()));
  fs::create_directories(dir);
  nlohmann::json rows = nlohmann::json::array();
  for (int keys : kSizes) {
    std::vector<double> us;
    {
      engine::PrefStore store(dir / ("prefs" + std::to_string(keys) + ".json"));
      fill(store, keys);
      store.flush();
      store.wait_until_written();
      for (int i = 0; i < kFlushesPerSize; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        // The value differs in every round, so each flush has a real change to save.
        store.set_int("Zuraviz_money", i);
        store.flush();
        // The time is taken before the wait below, which leaves the writer's work out of the
        // figure.
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        store.wait_until_written();
      }
    }
    const Spread s = spread_of(us);
    rows.push_back({{"keys", keys}, {"median_us", s.median}, {"p99_us", s.p99}, {"max_us", s.max}});
  }
  std::error_code ignored;
  // The error code overload keeps a failed clean-up from throwing away the measured rows.
  fs::remove_all(dir, ignored);
  return rows;
}

}  // namespace probe

// What a save costs: the main thread's share of flush() (snapshot to text and
// hand-off) and, separately, a whole durable write (temp file, fsync, renames).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "engine/save/pref_store.h"

namespace {

// About the size of a real save: the player state, nine resources twice, four
// consumables, eight plots of six keys, settings, flags and quest lists.
void fill_like_a_save(engine::PrefStore& store) {
  const char* ints[] = {"Zuraviz_money", "Zuraviz_debt", "Zuraviz_payed", "Zuraviz_interest",
                        "Zuraviz_diving_time", "Zuraviz_day", "Zuraviz_level",
                        "Zuraviz_coin_time", "Zuraviz_todayState", "is_repay_locked",
                        "is_sea_locked", "isNew", "camPos", "PLAYER_SUIT", "PLAYER_GOGGLE",
                        "PLAYER_FLIPPER", "IsSeaNew", "storeNew", "isQuest", "questReady"};
  int n = 0;
  for (const char* key : ints) store.set_int(key, 1000 * ++n);
  for (int k = 0; k < 9; ++k) {
    store.set_int("Zuraviz_sea_item_number" + std::to_string(k), k * 3);
    store.set_int("Zuraviz_farm_item_number" + std::to_string(k), k * 2);
  }
  for (int s = 0; s < 4; ++s) store.set_int("Zuraviz_item_inven_number" + std::to_string(s), s);
  const char* plot_keys[] = {"_is_farm_activated", "_isFarming", "_is_money_on",
                             "_opportunity", "_remaining_time", "_sea_item"};
  for (int p = 0; p < 8; ++p) {
    for (const char* suffix : plot_keys) {
      store.set_int("farm" + std::to_string(p) + suffix, p * 17);
    }
  }
  for (int q = 0; q < 39; ++q) store.set_int("quest" + std::to_string(q), q);
  store.set_float("Zuraviz_hp", 73.25f);
  store.set_float("Zuraviz_moving_speed", 7.0f);
  store.set_float("Bgm_volume", 0.8f);
  store.set_float("Effect_volume", 1.0f / 3.0f);
  for (int f = 0; f < 12; ++f) store.set_float("tuning" + std::to_string(f), 0.1f * f);
  store.set_string("lasttime", "2026-12-23 10:00:00");
  std::string quests = "[";
  for (int q = 0; q < 10; ++q) {
    quests += R"({"id":)" + std::to_string(q) + R"(,"text":"Catch 5 starfish","done":false},)";
  }
  quests.back() = ']';
  store.set_string("tutorial_quest", quests);
  store.set_string("daily_quest", quests);
  for (int s = 0; s < 2; ++s) store.set_string("note" + std::to_string(s), "short text");
}

class BenchFolder {
 public:
  BenchFolder() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("tides-store-bench-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::filesystem::path file() const { return path_ / "prefs.json"; }

 private:
  std::filesystem::path path_;
};

// A save grown to `keys` keys (a long game, many quests), padded with ints.
void fill_to(engine::PrefStore& store, std::int64_t keys) {
  fill_like_a_save(store);
  for (std::int64_t i = 0; static_cast<std::int64_t>(store.entries().size()) < keys; ++i) {
    store.set_int("extra_key_" + std::to_string(i), static_cast<int>(i));
  }
}

// The caller's cost only, the writer idle before each flush as in play (a
// flush now and then, when a scene is left or a crop is done).
void BM_FlushCallerCost(benchmark::State& state) {
  BenchFolder folder;
  engine::PrefStore store(folder.file());
  fill_to(store, state.range(0));
  store.flush();
  state.counters["keys"] = static_cast<double>(store.entries().size());
  int money = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    store.set_int("Zuraviz_money", ++money);
    store.flush();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    store.wait_until_written();  // each write takes an fsync: a fixed count of iterations
  }
}
BENCHMARK(BM_FlushCallerCost)
    ->Arg(176)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Iterations(100)
    ->Unit(benchmark::kMicrosecond);

void BM_DurableWrite(benchmark::State& state) {
  BenchFolder folder;
  engine::PrefStore store(folder.file());
  fill_to(store, state.range(0));
  int money = 0;
  for (auto _ : state) {
    store.set_int("Zuraviz_money", ++money);
    store.flush();
    store.wait_until_written();
  }
}
BENCHMARK(BM_DurableWrite)->Arg(176)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

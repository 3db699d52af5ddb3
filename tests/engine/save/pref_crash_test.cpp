#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/save/pref_store.h"
#include "engine/save/temp_dir.h"

namespace {

using engine::PrefStore;

constexpr int kKeys = 40;

// Runs in a forked child until it is killed: every flush holds one generation
// number in all keys, so a torn or mixed file would show up as a mismatch.
[[noreturn]] void save_generations_forever(const std::filesystem::path& file) {
  PrefStore store(file);
  int generation = store.get_int("generation", 0);
  for (;;) {
    ++generation;
    store.set_int("generation", generation);
    for (int k = 0; k < kKeys; ++k) {
      store.set_string("key" + std::to_string(k), std::to_string(generation));
    }
    store.flush();
    if (generation % 4 == 0) store.wait_until_written();
  }
}

TEST(PrefCrashTest, AKillAtAnyMomentLeavesAWholeFile) {
  store_test::TempDir dir;
  const auto file = dir.path() / "prefs.json";
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> delay_us(0, 40000);
  int last_generation = 0;

  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) save_generations_forever(file);

    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    PrefStore store(file);
    // Only "the file was missing, the .bak was read" is an acceptable note.
    EXPECT_TRUE(store.recovery_note().empty() ||
                store.recovery_note().starts_with("prefs.json was missing; loaded"))
        << store.recovery_note();
    const int generation = store.get_int("generation", 0);
    EXPECT_GE(generation, last_generation);  // a save never goes back in time
    for (int k = 0; k < kKeys; ++k) {
      EXPECT_EQ(store.get_string("key" + std::to_string(k), "0"), std::to_string(generation));
    }
    last_generation = generation;
  }
  EXPECT_TRUE(store_test::files_starting_with(dir.path(), "prefs.json.damaged-").empty());
}

}  // namespace

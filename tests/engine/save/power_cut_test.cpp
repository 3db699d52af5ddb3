// A power cut at every step of a save, with only what was made durable left
// afterwards: the next start always finds the old snapshot or the new one,
// whole, and prefs.json itself never goes missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/save/atomic_file_writer.h"
#include "engine/save/pref_file_format.h"
#include "engine/save/pref_file_loader.h"
#include "engine/save/power_cut_file_system.h"
#include "engine/save/temp_dir.h"

namespace {

using engine::PrefEntries;
using store_test::PowerCut;
using store_test::PowerCutFileSystem;

// The Files maps are keyed by bare names such as "prefs.json", while the writer is given this full
// path inside kFolder.
const std::filesystem::path kFile = std::filesystem::path(PowerCutFileSystem::kFolder) / "prefs.json";

// Every value depends on n, so a mix of two saves equals neither of them. For example,
// generation(3) holds 3, 3000, 37.5f and a time on 2026-01-03. Keep n to one digit, since the day
// is built as "0" plus n.
PrefEntries generation(int n) {
  return {{"generation", n}, {"Zuraviz_money", 1000 * n}, {"Zuraviz_hp", 12.5f * static_cast<float>(n)},
          {"lasttime", std::string("2026-01-0") + std::to_string(n) + " 09:00:00"}};
}

/// Lays the files out in a real folder and opens them as the game does.
engine::LoadedPrefs start_game_on(const PowerCutFileSystem::Files& files) {
  store_test::TempDir dir;
  for (const auto& [name, text] : files) store_test::write_text(dir.path() / name, text);
  return engine::load_prefs_file(dir.path() / "prefs.json");
}

// An empty result means the save succeeded. A cut does not come back as a result but leaves as a
// PowerCut exception.
std::string write(PowerCutFileSystem& files, const PrefEntries& entries) {
  return engine::write_file_atomically(files, kFile, engine::serialise_prefs(entries), {});
}

struct Scenario {
  const char* name;
  PowerCutFileSystem::Files before;
  bool hard_links;
  std::vector<PrefEntries> allowed;  // what a start may find after a cut
};

TEST(PowerCutTest, EveryStepOfEverySaveLeavesTheOldOrTheNewSnapshotWhole) {
  const std::string one = engine::serialise_prefs(generation(1));
  const std::string two = engine::serialise_prefs(generation(2));
  const Scenario scenarios[] = {
      {"first save", {}, true, {{}, generation(3)}},
      {"second save", {{"prefs.json", two}}, true, {generation(2), generation(3)}},
      {"with a .bak and a stale .tmp", {{"prefs.json", two}, {"prefs.json.bak", one}, {"prefs.json.tmp", "{\"form"}},
       true, {generation(2), generation(3)}},
      {"on a file system without hard links", {{"prefs.json", two}, {"prefs.json.bak", one}}, false,
       {generation(2), generation(3)}},
  };
  for (const auto& s : scenarios) {
    SCOPED_TRACE(s.name);
    // An uncut run counts the steps for this starting state, and that count bounds the loop over
    // cuts below.
    PowerCutFileSystem probe(s.before, s.hard_links);
    ASSERT_EQ(write(probe, generation(3)), "");
    const int steps = probe.steps();
    // Without a lower bound, a step count of zero would let the loop below pass without testing a
    // single cut.
    ASSERT_GT(steps, 4);
    // reboot(0) keeps none of the name changes still pending, so this passes only if the finished
    // save left nothing to chance.
    EXPECT_EQ(start_game_on(probe.reboot(0)).entries, generation(3)) << "a finished save is durable";

    for (int cut = 1; cut <= steps; ++cut) {
      // Each cut starts from a fresh copy of the same state, so step numbers match those the probe
      // counted.
      PowerCutFileSystem files(s.before, s.hard_links);
      files.cut_at(cut);
      EXPECT_THROW(write(files, generation(3)), PowerCut) << "cut at step " << cut;
      // The bound is inclusive: with two changes pending, the disk is tried with 0, 1 and 2 of
      // them kept.
      for (std::size_t kept = 0; kept <= files.pending_name_changes(); ++kept) {
        SCOPED_TRACE("cut at step " + std::to_string(cut) + ", " + std::to_string(kept) + " name changes kept");
        const PowerCutFileSystem::Files disk = files.reboot(kept);
        const engine::LoadedPrefs loaded = start_game_on(disk);
        // An empty note means the start needed no recovery. Falling back to the .bak would leave a
        // note, even though its entries might be readable.
        EXPECT_EQ(loaded.note, "");
        EXPECT_NE(std::find(s.allowed.begin(), s.allowed.end(), loaded.entries), s.allowed.end());
        // The first save is exempt, because a cut may come before any prefs.json exists.
        if (s.before.contains("prefs.json")) {
          EXPECT_TRUE(disk.contains("prefs.json"));
        }

        // The game goes on from there, and its next save works.
        PowerCutFileSystem after(disk, s.hard_links);
        // Generation 4 is in no allowed list, so leftovers of the interrupted save cannot pass for
        // this one.
        ASSERT_EQ(write(after, generation(4)), "");
        EXPECT_EQ(start_game_on(after.reboot(0)).entries, generation(4));
      }
    }
  }
}

TEST(PowerCutTest, TheBackupIsTheSnapshotBefore) {
  // Both ways of making the backup must give the same files, so the whole sequence runs with and
  // without hard links.
  for (const bool hard_links : {true, false}) {
    PowerCutFileSystem files({}, hard_links);
    ASSERT_EQ(write(files, generation(1)), "");
    ASSERT_EQ(write(files, generation(2)), "");
    const auto disk = files.reboot(0);
    EXPECT_EQ(engine::parse_prefs(disk.at("prefs.json")).entries, generation(2));
    EXPECT_EQ(engine::parse_prefs(disk.at("prefs.json.bak")).entries, generation(1));
    EXPECT_FALSE(disk.contains("prefs.json.tmp"));
    EXPECT_FALSE(disk.contains("prefs.json.bak.tmp"));
  }
}

}  // namespace

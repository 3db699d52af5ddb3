// Something other than our file in the save's place (a folder, a link, a
// link to nowhere): the game says so once and the save is still written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/save/atomic_file_writer.h"
#include "engine/save/pref_store.h"
#include "engine/save/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using store_test::read_text;
using store_test::write_text;

// Each test runs on its own fixture object and so starts in an empty folder. Two tests loop over
// cases and point file_ into a new folder each round, so that one case never meets the leftovers
// of another.
class SavePlaceTest : public ::testing::Test {
 protected:
  /// Writes `text` to prefs.json; returns the notes.
  std::vector<std::string> save(const std::string& text) {
    // Notes and errors travel separately: the writer hands each note to the callback and returns
    // its error as text, empty on success. A save can therefore succeed and still have something
    // to say.
    std::vector<std::string> notes;
    const std::string error = engine::write_file_atomically(engine::real_file_system(), file_, text,
                                                            [&](const std::string& n) { notes.push_back(n); });
    // EXPECT rather than ASSERT, because ASSERT_ macros return without a value and so do not
    // compile in a function that returns one.
    EXPECT_EQ(error, "");
    return notes;
  }
  std::vector<std::string> names_with(const std::string& part) const {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(dir_.path())) {
      // The part may stand anywhere in the name, so ".bak" finds "prefs.json.bak" as well as
      // "prefs.json.bak.damaged-" with any ending.
      if (e.path().filename().string().find(part) != std::string::npos) found.push_back(e.path().filename().string());
    }
    return found;
  }

  // Must stay declared before file_, whose initialiser reads dir_.path(); members are initialised
  // in order of declaration.
  store_test::TempDir dir_;
  fs::path file_ = dir_.path() / "prefs.json";
};

TEST_F(SavePlaceTest, AFolderInThePlaceOfTheFileTheTempOrTheBackupIsMovedAside) {
  for (const char* name : {"prefs.json", "prefs.json.tmp", "prefs.json.bak"}) {
    SCOPED_TRACE(name);
    store_test::TempDir dir;
    file_ = dir.path() / "prefs.json";
    // In the first case the folder itself takes the path of the save, so no old file can stand
    // there. The other two start from an existing save.
    if (std::string(name) != "prefs.json") write_text(file_, "old");
    // The folder gets content so that it cannot simply be deleted as an empty one, and so that the
    // check below can tell moving from removing.
    fs::create_directories(dir.path() / name / "inside");
    write_text(dir.path() / name / "inside" / "keep.txt", "mine");

    std::vector<std::string> notes;
    ASSERT_EQ(engine::write_file_atomically(engine::real_file_system(), file_, "new",
                                            [&](const std::string& n) { notes.push_back(n); }),
              "");
    EXPECT_EQ(read_text(file_), "new");
    ASSERT_EQ(notes.size(), 1u);
    // The text after ".aside-" is left open here, which is why the folder is looked up by prefix
    // below.
    EXPECT_NE(notes[0].find(std::string(name) + " was a folder; moved aside as " + name + ".aside-"), std::string::npos)
        << notes[0];
    // What was in the folder is kept.
    bool kept = false;
    for (const auto& e : fs::directory_iterator(dir.path())) {
      // The prefix holds the whole name, so for "prefs.json" it is "prefs.json.aside-", which
      // "prefs.json.tmp.aside-" would not match.
      if (e.path().filename().string().starts_with(std::string(name) + ".aside-")) {
        kept = read_text(e.path() / "inside" / "keep.txt") == "mine";
      }
    }
    EXPECT_TRUE(kept);
    // The next save has nothing to say.
    ASSERT_EQ(engine::write_file_atomically(engine::real_file_system(), file_, "newer",
                                            [&](const std::string& n) { ADD_FAILURE() << n; }),
              "");
  }
}

TEST_F(SavePlaceTest, ALinkedSaveIsWrittenThroughTheLink) {
  store_test::TempDir elsewhere;
  const fs::path target = elsewhere.path() / "synced.json";
  write_text(target, "old");
  fs::create_symlink(target, file_);

  // A link to an existing file is an ordinary save place, so it earns no note.
  EXPECT_TRUE(save("new").empty());
  // A writer that renamed its temp file over file_ would replace the link with a regular file and
  // leave the target at "old"; this check and the next one catch that.
  EXPECT_TRUE(fs::is_symlink(file_));
  EXPECT_EQ(read_text(target), "new");
  EXPECT_EQ(read_text(elsewhere.path() / "synced.json.bak"), "old");
  EXPECT_TRUE(names_with(".bak").empty()) << "the backup lives beside the target";
}

TEST_F(SavePlaceTest, ALinkToAMissingFileIsNotedAtStartAndTheSaveCreatesIt) {
  store_test::TempDir elsewhere;
  const fs::path target = elsewhere.path() / "synced.json";
  fs::create_symlink(target, file_);
  {
    // The note is there as soon as the store is constructed, before anything is set. The inner
    // scope ends this store before the file is opened again, as a restart would.
    engine::PrefStore store(file_);
    EXPECT_NE(store.recovery_note().find("prefs.json links to " + target.string() + ", which does not exist; starting empty"),
              std::string::npos)
        << store.recovery_note();
    store.set_int("k", 7);
    store.flush();
  }
  // The save went to the target: the link still stands, and since the target now exists the second
  // start has no note to give.
  EXPECT_TRUE(fs::is_symlink(file_));
  engine::PrefStore reopened(file_);
  EXPECT_EQ(reopened.recovery_note(), "");
  EXPECT_EQ(reopened.get_int("k", 0), 7);
}

TEST_F(SavePlaceTest, ALinkThatLeadsNowhereGivesWayToARegularFile) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, since the lambdas in the table capture nothing and take
    // the path as an argument.
    void (*make)(const fs::path& file);
    const char* note;
  };
  const Case cases[] = {
      {"a link into a missing folder",
       [](const fs::path& f) { fs::create_symlink(f.parent_path() / "gone" / "x.json", f); },
       "prefs.json links into a folder that does not exist"},
      {"a loop of links",
       [](const fs::path& f) {
         // A link may be made before its target exists. The second call closes the loop:
         // prefs.json leads to other, and other leads back to prefs.json.
         fs::create_symlink(f.parent_path() / "other", f);
         fs::create_symlink(f, f.parent_path() / "other");
       },
       "prefs.json is a link that cannot be followed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    store_test::TempDir dir;
    file_ = dir.path() / "prefs.json";
    c.make(file_);
    {
      engine::PrefStore store(file_);
      EXPECT_NE(store.recovery_note().find(c.note), std::string::npos) << store.recovery_note();
      store.set_int("k", 7);
      store.flush();
    }
    // symlink_status looks at the entry itself. Plain is_regular_file(file_) follows links and
    // would also accept a link to a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file_)));
    engine::PrefStore reopened(file_);
    EXPECT_EQ(reopened.get_int("k", 0), 7);
  }
}

TEST_F(SavePlaceTest, ALinkLeftAsTheTempFileIsNeverWrittenThrough) {
  store_test::TempDir elsewhere;
  const fs::path outside = elsewhere.path() / "precious.txt";
  write_text(outside, "not yours");
  // Both side files are links to the same outside file, so writing through either one would change
  // precious.txt.
  fs::create_symlink(outside, dir_.path() / "prefs.json.tmp");
  fs::create_symlink(outside, dir_.path() / "prefs.json.bak");
  write_text(file_, "old");

  EXPECT_TRUE(save("new").empty());
  EXPECT_EQ(read_text(outside), "not yours");
  EXPECT_EQ(read_text(file_), "new");
  // Reading follows links, so "old" here together with "not yours" above shows that the backup is
  // no longer the link but a file of its own.
  EXPECT_EQ(read_text(dir_.path() / "prefs.json.bak"), "old");
}

TEST_F(SavePlaceTest, TheStoreKeepsSavingWhenTheBackupIsAFolder) {
  fs::create_directories(dir_.path() / "prefs.json.bak");
  // Each round is one start of the game: it reads what the round before saved, then saves the next
  // number. Round 1 finds no file and gets the default 0, round 2 reads 1 and round 3 reads 2.
  for (int n = 1; n <= 3; ++n) {
    engine::PrefStore store(file_);
    EXPECT_EQ(store.get_int("n", 0), n - 1);
    store.set_int("n", n);
    store.flush();
  }
  EXPECT_TRUE(fs::is_regular_file(dir_.path() / "prefs.json.bak"));
  // Set aside once, by the first start (it looked for a last good copy there).
  EXPECT_EQ(names_with(".bak.damaged-").size() + names_with(".aside-").size(), 1u);
}

}  // namespace

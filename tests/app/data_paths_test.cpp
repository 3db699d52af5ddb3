/*
 * Checks where the app looks for its assets and which place wins. The tests build small directory
 * trees in a temporary directory, pass a pretend executable directory to data_candidates and
 * compare what pick_asset_dir returns or throws. The environment variable is shared by the whole
 * process, so the fixture takes it away before a test body runs.
 */
#include "app/data_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/save/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using app::DataCandidate;
using app::MissingData;
using store_test::TempDir;

// Returns its argument, so a test can create a tree and keep its path as the expected answer in
// one line.
fs::path make_assets(const fs::path& at) {
  fs::create_directories(at / "scenes");
  return at;
}

/// The tests run with TIDES_ASSET_DIR pointing at the sources; these cases
/// need it unset, and put it back afterwards.
class DataPaths : public ::testing::Test {
 protected:
  DataPaths() {
    // Copied into a string, because the pointer from getenv may not outlive the unsetenv that
    // follows.
    if (const char* v = std::getenv("TIDES_ASSET_DIR")) saved_ = v;
    unsetenv("TIDES_ASSET_DIR");
  }
  ~DataPaths() override {
    if (saved_) setenv("TIDES_ASSET_DIR", saved_->c_str(), 1);
  }
  std::optional<std::string> saved_;
  TempDir dir;
};

TEST_F(DataPaths, AnInstalledPrefixFindsItsDataWhereverItIsMoved) {
  const fs::path prefix = dir.path() / "moved" / "prefix";
  const fs::path data = make_assets(prefix / "share" / "thirty-tides" / "assets");
  fs::create_directories(prefix / "bin");
  EXPECT_EQ(app::pick_asset_dir(app::data_candidates({}, prefix / "bin")), data);
}

TEST_F(DataPaths, DataNextToTheExecutableComesBeforeTheInstalledData) {
  // Both places hold data here, so the order of the candidates decides the result.
  const fs::path prefix = dir.path() / "prefix";
  make_assets(prefix / "share" / "thirty-tides" / "assets");
  const fs::path beside = make_assets(prefix / "bin" / "assets");
  EXPECT_EQ(app::pick_asset_dir(app::data_candidates({}, prefix / "bin")), beside);
}

TEST_F(DataPaths, TheOptionAndTheVariableOverrideAndAreNeverPassedOver) {
  // Valid data beside the executable is the bait: it would be found if an override were passed
  // over.
  const fs::path beside = make_assets(dir.path() / "bin" / "assets");
  const fs::path dev = make_assets(dir.path() / "src" / "assets");
  app::Options with_option;
  with_option.asset_dir = dev.string();
  EXPECT_EQ(app::pick_asset_dir(app::data_candidates(with_option, dir.path() / "bin")), dev);

  setenv("TIDES_ASSET_DIR", dev.c_str(), 1);
  EXPECT_EQ(app::pick_asset_dir(app::data_candidates({}, dir.path() / "bin")), dev);

  // This directory is not created, so the variable names a place without data and the lookup must
  // throw.
  setenv("TIDES_ASSET_DIR", (dir.path() / "typo").c_str(), 1);
  try {
    app::pick_asset_dir(app::data_candidates({}, dir.path() / "bin"));
    FAIL() << "a wrong TIDES_ASSET_DIR must not fall back to " << beside;
  } catch (const MissingData& e) {
    EXPECT_NE(std::string(e.what()).find("TIDES_ASSET_DIR names"), std::string::npos) << e.what();
  }
}

TEST_F(DataPaths, NoDataAnywhereNamesEveryPlaceLookedIn) {
  try {
    // The candidates are given directly, so the message is tested without the option, the variable
    // or an executable directory.
    app::pick_asset_dir({{dir.path() / "a", "next to the executable", false}, {dir.path() / "b", "the install prefix", false}});
    FAIL();
  } catch (const MissingData& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find((dir.path() / "a").string() + " (next to the executable)"), std::string::npos) << m;
    EXPECT_NE(m.find((dir.path() / "b").string() + " (the install prefix)"), std::string::npos) << m;
  }
}

}  // namespace

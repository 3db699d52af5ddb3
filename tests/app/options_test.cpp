/*
 * Runs the command-line parser on small argument lists and checks the options or the error that
 * comes back. Good input is read from the returned Options; bad input must throw
 * std::invalid_argument with text that names the mistake. Window choices stay unset unless given,
 * which lets the saved settings apply.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Builds an argv as main would get it, with the program name at index 0. The strings are taken by
// value because argv needs writable char pointers, and they stay alive until parse_options
// returns.
app::Options parse(std::vector<std::string> args) {
  std::string program = "thirty-tides";
  std::vector<char*> argv{program.data()};
  for (auto& a : args) argv.push_back(a.data());
  return app::parse_options(static_cast<int>(argv.size()), argv.data());
}

TEST(Options, WithoutWindowOptionsTheWindowIsLeftToTheSettings) {
  const app::Options o = parse({});
  EXPECT_FALSE(o.window);
  EXPECT_FALSE(o.fullscreen);
}

TEST(Options, WindowOptionsOverrideTheSettingsAndTheLastOneWins) {
  // The last of --fullscreen and --windowed decides, and neither disturbs the size from --window.
  const app::Options o = parse({"--window", "1000x562", "--fullscreen", "--windowed"});
  ASSERT_TRUE(o.window);
  EXPECT_EQ(o.window->width, 1000);
  EXPECT_EQ(o.window->height, 562);
  EXPECT_EQ(o.fullscreen, false);
  EXPECT_EQ(parse({"--windowed", "--fullscreen"}).fullscreen, true);
}

TEST(Options, TheRendererIsLeftToTheMachineUnlessNamed) {
  EXPECT_EQ(parse({}).drawing, engine::WindowDrawing::automatic);
  EXPECT_EQ(parse({"--renderer", "software"}).drawing, engine::WindowDrawing::software);
  EXPECT_EQ(parse({"--renderer", "gpu"}).drawing, engine::WindowDrawing::gpu);
}

TEST(Options, VersionHelpAndTheDataFolderAreRead) {
  EXPECT_TRUE(parse({"--version"}).version);
  EXPECT_TRUE(parse({"-h"}).help);
  EXPECT_EQ(parse({"--asset-dir", "dev/assets"}).asset_dir, "dev/assets");
}

TEST(Options, MistakesAreRefusedWithAMessageNamingThem) {
  // The --window rows fail at different stages: "1280" has no x to split at, "100x50" splits into
  // good numbers that are too small, and "axb" splits but "a" is not a number.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--window"}, "option '--window' needs a value"},
      {{"--window", "1280"}, "--window needs WxH"},
      {{"--window", "100x50"}, "--window is too small"},
      {{"--window", "axb"}, "--window needs a number, not 'a'"},
      {{"--run-for", "-1"}, "--run-for must not be negative"},
      {{"--dt", "0"}, "--dt must be above 0"},
      {{"--frames", "-3"}, "--frames must not be negative"},
      {{"--renderer", "opengl"}, "--renderer needs auto, gpu or software, not 'opengl'"},
  };
  for (const auto& [args, message] : cases) {
    try {
      parse(args);
      // Reached when parse did not throw. Another exception type passes the handler below and
      // GoogleTest reports it as a failure.
      ADD_FAILURE() << args.front() << " was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

}  // namespace

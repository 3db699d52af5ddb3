/*
 * Loads the game's real sound recipes and checks that they parse, have the expected names and
 * lengths, and render at sensible levels. One clip library is built for the whole suite and shared
 * by its tests. Rendered samples are measured as peak and RMS, turned into decibels and held to
 * limits, and then the clip edges are checked for clicks. The levels gathered on the way also
 * serve to compare music with effects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/audio/clip_library.h"
#include "test_recipes.h"

namespace {

// The environment variable wins over the folder compiled in. With neither, the path is empty and
// the suite's setup fails with a hint.
std::filesystem::path sounds_dir() {
  if (const char* dir = std::getenv("TIDES_ASSET_DIR")) {
    return std::filesystem::path(dir) / "sounds";
  }
#ifdef TIDES_ASSET_DIR
  return std::filesystem::path(TIDES_ASSET_DIR) / "sounds";
#else
  return {};
#endif
}

struct Levels {
  double peak = 0;
  double rms = 0;
};

Levels measure(const engine::PcmClip& clip) {
  Levels l;
  double sum = 0;
  for (auto s : clip.samples) {
    // Scales 16-bit samples to fractions of full scale: 16384 becomes 0.5.
    double x = s / 32768.0;
    l.peak = std::max(l.peak, std::abs(x));
    sum += x * x;
  }
  // Averages over the samples of both ears together. A clip without samples would give 0/0, which
  // is not a number and fails the level checks.
  l.rms = std::sqrt(sum / static_cast<double>(clip.samples.size()));
  return l;
}

// Uses the factor 20 because these are amplitudes, not powers: 0.5 is about -6 dB. Silence gives
// minus infinity, which fails the lower limits.
double to_db(double x) { return 20 * std::log10(x); }

class AssetSounds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto dir = sounds_dir();
    ASSERT_FALSE(dir.empty()) << "set TIDES_ASSET_DIR to the assets folder";
    library = new engine::ClipLibrary(dir);
    library->preload_all();
    // Has to come after preload_all and before the tests, which read the errors and lengths that
    // loading leaves behind.
    library->wait_for_preload();
  }
  static void TearDownTestSuite() {
    delete library;
    library = nullptr;
  }
  static engine::ClipLibrary* library;
};

engine::ClipLibrary* AssetSounds::library = nullptr;

TEST_F(AssetSounds, EveryRecipeParses) {
  for (const auto& e : library->errors()) {
    ADD_FAILURE() << e;
  }
}

TEST_F(AssetSounds, TheGameFindsEveryClipItNamesAtASensibleLength) {
  struct Clip {
    const char* name;
    double min_seconds;
    double max_seconds;
    bool loop;
  };
  const Clip clips[] = {
      {"BGM_farm", 40, 60, true},        {"BGM_farm_night", 30, 60, true}, {"BGM_title", 20, 60, true},
      {"BGM_story", 25, 32, false},      {"ending_bad_cut1", 1.5, 2.8, false}, {"ending_bad_cut2", 2.5, 4, false},
      {"ending_happy", 3.5, 5, false},   {"sparkle", 0.3, 1.5, false},     {"button_click", 0.05, 0.4, false},
      {"popup_click", 0.05, 0.5, false}, {"expand_click", 0.3, 1.2, false}, {"request_denied", 0.1, 0.6, false},
      {"get_money", 0.2, 1.2, false},    {"trashing", 0.2, 1.2, false},    {"next_day", 0.5, 1.2, false},
      {"debt_sending", 0.5, 1.2, false}, {"num_pad", 0.03, 0.2, false},    {"icon_click", 0.05, 0.4, false},
      {"item_click", 0.05, 0.4, false},  {"farm_money", 0.1, 0.6, false},
  };
  for (const auto& c : clips) {
    // Fatal, so length() and loops() are not asked about a name the library lacks.
    ASSERT_TRUE(library->contains(c.name)) << c.name;
    EXPECT_GE(library->length(c.name), c.min_seconds) << c.name;
    EXPECT_LE(library->length(c.name), c.max_seconds) << c.name;
    EXPECT_EQ(library->loops(c.name), c.loop) << c.name;
  }
}

TEST_F(AssetSounds, EveryClipRendersAtItsLengthWithoutClippingOrClicks) {
  std::map<std::string, Levels> levels;
  for (const auto& name : library->names()) {
    auto clip = library->get(name);
    ASSERT_NE(clip, nullptr) << name;
    // Half a sample frame of slack, as a clip holds whole frames and the recipe's length may fall
    // between two.
    EXPECT_NEAR(clip->seconds(), library->length(name), 0.5 / engine::kSampleRate) << name;
    Levels l = measure(*clip);
    levels[name] = l;
    EXPECT_LE(l.peak, 1.0) << name;
    // As fractions of full scale, the peak must lie between about 0.25 (-12 dB) and 0.94 (-0.5
    // dB), and the RMS above 0.01 (-40 dB).
    EXPECT_LT(to_db(l.peak), -0.5) << name << " is too hot: it would clip in the mix";
    EXPECT_GT(to_db(l.peak), -12.0) << name << " is too quiet";
    EXPECT_GT(to_db(l.rms), -40.0) << name << " is nearly silent";

    const auto& s = clip->samples;
    std::size_t n = clip->frames();
    for (std::size_t ear = 0; ear < 2; ++ear) {
      if (clip->loop) {
        // The limit is the clip's own largest step, so a loud, bright loop may jump further at its
        // seam than a soft one.
        EXPECT_LE(tides_test::loop_jump(*clip, ear), tides_test::largest_step(*clip, ear))
            << name << ": the loop point clicks";
      } else {
        // Samples alternate between the two ears, so s[ear] belongs to the first frame and (n - 1)
        // * 2 + ear to the last. The start may reach 655, about 2% of full scale, as an attack can
        // be quick; the end must be below 163, about 0.5%.
        EXPECT_LT(std::abs(s[ear]), 32768 / 50) << name << " starts with a click";
        EXPECT_LT(std::abs(s[(n - 1) * 2 + ear]), 32768 / 200) << name << " ends with a click";
      }
    }
  }
  // Music sits under the effects.
  for (const char* music : {"BGM_farm", "BGM_farm_night", "BGM_title", "BGM_story"}) {
    for (const char* effect : {"button_click", "get_money", "expand_click"}) {
      // Relies on the loop above having stored the levels of these names.
      EXPECT_LT(levels[music].peak, levels[effect].peak) << music << " vs " << effect;
    }
  }
}

}  // namespace

#include "engine/save/pref_file_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/save/pref_store.h"
#include "engine/save/temp_dir.h"

namespace {

using engine::PrefEntries;
using engine::PrefStore;

// Every finite float must come back bit for bit (so -0.0f stays negative).
const float kFloats[] = {
    0.1f,
    1.0f / 3.0f,
    FLT_MIN,
    std::numeric_limits<float>::denorm_min(),
    1e-40f,  // denormal
    -0.0f,
    0.0f,
    3.4e38f,
    FLT_MAX,
    -FLT_MAX,
    7.0f,
    100.0f,
    16777216.0f,
    std::nextafter(1.0f, 2.0f),
    -2.5e-7f,
    123456.789f,
    7.038531e-26f,  // read through double, this one comes back one step off
};

TEST(PrefFileFormatTest, FiniteFloatsRoundTripBitForBitThroughTheFile) {
  store_test::TempDir dir;
  const auto file = dir.path() / "prefs.json";
  {
    PrefStore store(file);
    for (std::size_t i = 0; i < std::size(kFloats); ++i) {
      store.set_float("f" + std::to_string(i), kFloats[i]);
    }
    store.flush();
  }
  PrefStore reopened(file);
  ASSERT_EQ(reopened.recovery_note(), "");
  for (std::size_t i = 0; i < std::size(kFloats); ++i) {
    SCOPED_TRACE(kFloats[i]);
    const float back = reopened.get_float("f" + std::to_string(i), std::nanf(""));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(kFloats[i]));
  }
}

TEST(PrefFileFormatTest, TheFileIsPlainIndentedJsonWithShortFloats) {
  const PrefEntries entries = {
      {"k", 1},
      {"Bgm_volume", 0.5f},
      {"tenth", 0.1f},
      {"lasttime", std::string("2026-12-23 10:00:00")},
  };
  EXPECT_EQ(engine::serialise_prefs(entries),
            R"({
  "format": 1,
  "ints": {
    "k": 1
  },
  "floats": {
    "Bgm_volume": 0.5,
    "tenth": 0.1
  },
  "strings": {
    "lasttime": "2026-12-23 10:00:00"
  }
}
)");
}

TEST(PrefFileFormatTest, TextThatIsNotUtf8IsWrittenAsReplacementCharacters) {
  const PrefEntries entries = {{"name", std::string("ok\xFF")}};
  const engine::ParsedPrefs back = engine::parse_prefs(engine::serialise_prefs(entries));
  EXPECT_EQ(back.outcome, engine::ParsedPrefs::Outcome::clean);
  EXPECT_EQ(back.entries, (PrefEntries{{"name", std::string("ok\xEF\xBF\xBD")}}));
}

}  // namespace

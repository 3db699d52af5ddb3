/*
 * Checks how the wall clock keeps, prints and reads times with fractions of a second. A fixed
 * clock is shifted by hand, so results don't depend on the real time. The precise functions are
 * then tried on their own, with differences taken from a shared 09:00:00 start so that no absolute
 * number of seconds is needed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/wall_clock.h"

namespace {

using engine::WallClock;

TEST(WallClock, VirtualClockKeepsFractionsOfASecond) {
  WallClock c = WallClock::fixed(*WallClock::parse("2026-01-05 09:00:00"));
  c.shift(100.5);
  EXPECT_EQ(c.now_text(), "2026-01-05 09:01:40.500");
  // The whole-second reading drops the half second that the text and now_seconds() keep.
  EXPECT_EQ(c.now(), *WallClock::parse("2026-01-05 09:01:40"));
  EXPECT_DOUBLE_EQ(c.now_seconds() - *WallClock::parse_precise("2026-01-05 09:00:00"), 100.5);
}

TEST(WallClock, PreciseTextRoundsToTheMillisecondAndCarries) {
  const double start = *WallClock::parse_precise("2026-01-05 09:00:00");
  EXPECT_EQ(WallClock::format_precise(start + 0.0004), "2026-01-05 09:00:00.000");
  EXPECT_EQ(WallClock::format_precise(start + 0.0166), "2026-01-05 09:00:00.017");
  // 59.9996 s rounds to 60.000, which has to carry into the minute instead of printing as second
  // 60.
  EXPECT_EQ(WallClock::format_precise(start + 59.9996), "2026-01-05 09:01:00.000");
}

struct ParseCase {
  const char* text;
  bool readable;
  // Not looked at when the text is unreadable.
  double after_nine;  ///< seconds after 2026-01-05 09:00:00
};

class WallClockParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(WallClockParse, ReadsWholeAndFractionalSecondsOnly) {
  const ParseCase& c = GetParam();
  const auto t = WallClock::parse_precise(c.text);
  ASSERT_EQ(t.has_value(), c.readable) << c.text;
  // An unreadable text that was expected to be so ends here, as there is no value to compare.
  if (!t) return;
  EXPECT_NEAR(*t - *WallClock::parse_precise("2026-01-05 09:00:00"), c.after_nine, 1e-6) << c.text;
}

// A fraction may have one digit or several, and .7 means 700 ms. A dot without digits, anything
// after the time, even a space, or a month of 13 makes the whole text unreadable.
INSTANTIATE_TEST_SUITE_P(Table, WallClockParse,
                         ::testing::Values(ParseCase{"2026-01-05 09:00:00", true, 0},
                                           ParseCase{"2026-01-05 09:00:30.700", true, 30.7},
                                           ParseCase{"2026-01-05 09:00:30.7", true, 30.7},
                                           ParseCase{"2026-01-05 09:00:00.123456", true, 0.123456},
                                           ParseCase{"2026-01-05 09:00:00.", false, 0},
                                           ParseCase{"2026-01-05 09:00:00.5x", false, 0},
                                           ParseCase{"2026-01-05 09:00:00 ", false, 0},
                                           ParseCase{"2026-13-05 09:00:00", false, 0},
                                           ParseCase{"yesterday-ish", false, 0}, ParseCase{"", false, 0}));

TEST(WallClock, WholeSecondParseRoundsDown) {
  EXPECT_EQ(WallClock::parse("2026-01-05 09:00:30.999"), WallClock::parse("2026-01-05 09:00:30"));
}

}  // namespace

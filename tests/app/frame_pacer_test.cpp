/*
 * Feeds draw intervals to the pacer and counts the game frames it asks for, at sixty a second. The
 * pacer carries time from one draw to the next, so each scenario starts with a fresh one and the
 * order of its advance calls matters. Together the cases fix the long-run rate, the evenness per
 * draw, the limit after a stall and the effect of a reset.
 */
#include "app/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using app::FramePacer;

struct Paced {
  int frames = 0;
  int most_in_one_draw = 0;
  int draws_without_a_frame = 0;
};

Paced draw_for(FramePacer& pacer, const std::vector<double>& intervals, int repeats) {
  Paced r;
  for (int i = 0; i < repeats; ++i) {
    for (double dt : intervals) {
      const int n = pacer.advance(dt);
      r.frames += n;
      r.most_in_one_draw = std::max(r.most_in_one_draw, n);
      if (n == 0) ++r.draws_without_a_frame;
    }
  }
  return r;
}

TEST(FramePacer, TenSecondsAreSixHundredFramesOnEveryDisplay) {
  struct Case {
    const char* display;
    std::vector<double> intervals;  // one period of draw intervals
    int repeats;                    // periods in ten seconds
    int most_in_one_draw;
  };
  // Each row covers about ten seconds: the jittery pair adds up to 0.03333 s, and 300 pairs make
  // 9.999 s. At 59.94 Hz, 599 draws last 9.993 s, about 599.6 frames, hence the tolerance of one
  // frame below.
  const Case cases[] = {
      {"60 Hz", {1.0 / 60}, 600, 1},
      {"jittery 60 Hz", {0.01652, 0.01681}, 300, 1},
      {"59.94 Hz", {1.0 / 59.94}, 599, 1},
      {"144 Hz", {1.0 / 144}, 1440, 1},
      {"30 Hz", {1.0 / 30}, 300, 2},
  };
  for (const auto& c : cases) {
    FramePacer pacer;
    const Paced r = draw_for(pacer, c.intervals, c.repeats);
    EXPECT_NEAR(r.frames, 600, 1) << c.display;
    EXPECT_EQ(r.most_in_one_draw, c.most_in_one_draw) << c.display;
  }
}

TEST(FramePacer, ASteadySixtyHertzDisplayStepsExactlyOncePerDraw) {
  FramePacer pacer;
  // The first interval, 0.01652 s, is shorter than 1/60 s (0.01667), yet it must still give a
  // frame. Plain accumulation would return 0 here and 2 on some later draw.
  const Paced r = draw_for(pacer, {0.01652, 0.01681, 0.01667}, 200);
  EXPECT_EQ(r.draws_without_a_frame, 0);
  EXPECT_EQ(r.most_in_one_draw, 1);
}

TEST(FramePacer, ALongStallCatchesUpAFewFramesAndDropsTheRest) {
  FramePacer pacer;
  EXPECT_EQ(pacer.advance(5.0), FramePacer::kMaxFramesPerDraw);
  EXPECT_EQ(pacer.advance(1.0 / 60), 1) << "back to one a draw, nothing owed";
  // 0.1 s is six frames at 60 Hz. More would mean that time from the stall was still owed; it also
  // requires the limit per draw to be at least six.
  EXPECT_EQ(pacer.advance(0.1), 6);
}

TEST(FramePacer, TimeShortOfAFrameWaitsAndResetForgetsIt) {
  FramePacer pacer;
  EXPECT_EQ(pacer.advance(0.010), 0);
  EXPECT_NEAR(pacer.until_next_frame(), 1.0 / 60 - 0.010, 1e-12);
  // 10 ms and 7 ms make 17 ms, just over the 16.67 ms of one frame.
  EXPECT_EQ(pacer.advance(0.007), 1);
  EXPECT_EQ(pacer.advance(-1), 0) << "a clock that steps back adds nothing";
  EXPECT_EQ(pacer.advance(0.010), 0);
  pacer.reset();
  EXPECT_NEAR(pacer.until_next_frame(), 1.0 / 60, 1e-12);
}

}  // namespace

/*
 * Runs coroutine routines against a hand-stepped 60 Hz clock and checks in which frame each kind
 * of wait lets them go on. A test starts a routine on the runner inside Clock, which takes it to
 * its first wait, then steps frames and watches a flag, counter or log the routine writes through
 * a reference. Expected values are whole frame counts, so a wait that ends a frame early or late
 * fails. Later tests cover routines awaited inside others and waits that skip paused frames.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/routine.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

/// Steps a runner like the engine does: the clock moves, then routines resume.
struct Clock {
  engine::RoutineRunner runner;
  double now = 0;
  std::int64_t frame = 0;
  // Time and frame number advance before the resume, so the first step is frame 1 and a routine
  // resumed here sees the new values.
  void step() {
    now += kFrame;
    ++frame;
    runner.resume_due(now, frame);
  }
  /// Frames until `done` becomes true (at most `limit`).
  int frames_until(const bool& done, int limit = 1000) {
    // The flag is taken by reference because a routine changes it during step(). A flag already
    // true gives 0; one not set in time gives the limit.
    int n = 0;
    while (!done && n < limit) {
      step();
      ++n;
    }
    return n;
  }
};

// The suspended coroutine keeps the reference, so the flag must outlive its last resume.
engine::Routine wait_then_set(double seconds, bool& done) {
  co_await engine::wait_seconds(seconds);
  done = true;
}

struct WaitCase {
  double seconds;
  int frames;
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.seconds << "s"; }

class WaitSeconds : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitSeconds, ResumesAtTheFirstFrameWithEnoughTimePassed) {
  Clock clock;
  bool done = false;
  clock.runner.start(wait_then_set(GetParam().seconds, done), nullptr);
  EXPECT_EQ(clock.frames_until(done), GetParam().frames);
}

// Zero and negative waits still take one frame. 0.02 s lies between one frame (0.0167 s) and two
// (0.0333 s), so it takes 2. 0.1 s must take exactly 6 although adding 1/60 six times rounds. The
// index keeps test names unique, since several cases share a frame count.
INSTANTIATE_TEST_SUITE_P(Timing, WaitSeconds,
                         ::testing::Values(WaitCase{0, 1}, WaitCase{0.001, 1}, WaitCase{kFrame, 1},
                                           WaitCase{0.02, 2}, WaitCase{0.1, 6}, WaitCase{0.5, 30},
                                           WaitCase{1.0, 60}, WaitCase{-1, 1}),
                         [](const auto& p) { return "case" + std::to_string(p.index) + "_" + std::to_string(p.param.frames) + "_frames"; });

TEST(Routine, StartRunsAtOnceToTheFirstWait) {
  Clock clock;
  std::vector<int> steps;
  // State comes in as parameters, which the coroutine frame keeps; captures would stay in the
  // lambda object and be lost with it.
  auto body = [](std::vector<int>& out) -> engine::Routine {
    out.push_back(1);
    co_await engine::next_frame();
    out.push_back(2);
  };
  clock.runner.start(body(steps), nullptr);
  EXPECT_EQ(steps, (std::vector<int>{1}));
  clock.step();
  EXPECT_EQ(steps, (std::vector<int>{1, 2}));
}

TEST(Routine, ConsecutiveWaitsAddUpFrameByFrame) {
  // 0.2 s then ten waits of 0.1 s: 12 + 10 * 6 frames at 60 Hz.
  Clock clock;
  bool done = false;
  auto body = [](bool& flag) -> engine::Routine {
    co_await engine::wait_seconds(0.2);
    for (int i = 0; i < 10; ++i) co_await engine::wait_seconds(0.1);
    flag = true;
  };
  clock.runner.start(body(done), nullptr);
  EXPECT_EQ(clock.frames_until(done), 72);
}

TEST(Routine, StoppedThroughItsHandleNeverResumes) {
  Clock clock;
  bool done = false;
  auto handle = clock.runner.start(wait_then_set(0.1, done), nullptr);
  EXPECT_TRUE(handle.running());
  handle.stop();
  EXPECT_FALSE(handle.running());
  for (int i = 0; i < 30; ++i) clock.step();
  EXPECT_FALSE(done);
  EXPECT_EQ(clock.runner.running_count(), 0u);
}

TEST(Routine, CanStopItselfThroughItsOwnHandle) {
  Clock clock;
  int resumed = 0;
  // Start runs the body to its first wait before it returns, so self is not assigned yet and the
  // body may use it only after the first co_await. The stop at count 3 leaves the loop waiting,
  // and the other seven steps add nothing.
  engine::RoutineHandle self;
  auto body = [](engine::RoutineHandle& me, int& count) -> engine::Routine {
    for (;;) {
      co_await engine::next_frame();
      ++count;
      if (count == 3) me.stop();
    }
  };
  self = clock.runner.start(body(self, resumed), nullptr);
  for (int i = 0; i < 10; ++i) clock.step();
  EXPECT_EQ(resumed, 3);
}

// The condition holds from the beginning, yet start must leave the routine waiting: the first
// check comes with the next step.
TEST(Routine, WaitUntilChecksFromTheNextFrame) {
  Clock clock;
  bool gate = true;
  bool done = false;
  auto body = [](bool& g, bool& flag) -> engine::Routine {
    co_await engine::wait_until([&g] { return g; });
    flag = true;
  };
  clock.runner.start(body(gate, done), nullptr);
  EXPECT_FALSE(done);
  clock.step();
  EXPECT_TRUE(done);
}

TEST(Routine, WaitForAnotherRoutine) {
  Clock clock;
  bool inner = false;
  bool outer = false;
  auto handle = clock.runner.start(wait_then_set(0.5, inner), nullptr);
  auto body = [](engine::RoutineHandle h, bool& flag) -> engine::Routine {
    co_await engine::wait_for(h);
    flag = true;
  };
  clock.runner.start(body(handle, outer), nullptr);
  // Routines resume in the order they were started, so the waiter sees the
  // end in the same frame.
  EXPECT_EQ(clock.frames_until(outer), 30);
  EXPECT_TRUE(inner);
}

TEST(Routine, StopAllEndsEveryRoutine) {
  Clock clock;
  bool a = false, b = false;
  clock.runner.start(wait_then_set(0.1, a), nullptr);
  clock.runner.start(wait_then_set(0.2, b), nullptr);
  clock.runner.stop_all();
  for (int i = 0; i < 30; ++i) clock.step();
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
}

}  // namespace

namespace {

// With frames at 0 the loop awaits nothing, so the routine ends without suspending.
engine::Routine wait_frames_then_log(int frames, std::vector<int>& log, int mark) {
  for (int i = 0; i < frames; ++i) co_await engine::next_frame();
  log.push_back(mark);
}

TEST(NestedRoutine, RunsAtOnceAndHandsBackInTheSameFrame) {
  Clock clock;
  std::vector<int> log;
  bool done = false;
  auto outer = [](std::vector<int>& out, bool& flag) -> engine::Routine {
    out.push_back(0);
    co_await wait_frames_then_log(0, out, 1);  // no wait at all: goes straight on
    co_await wait_frames_then_log(2, out, 2);
    out.push_back(3);
    co_await engine::wait_seconds(0.5);
    flag = true;
  };
  clock.runner.start(outer(log, done), nullptr);
  EXPECT_EQ(log, (std::vector<int>{0, 1}));
  clock.step();
  EXPECT_EQ(log, (std::vector<int>{0, 1}));
  // Second frame: the nested routine logs 2 and ends, and the outer one logs 3 and begins its 0.5
  // s wait in the same resume.
  clock.step();
  EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3}));
  // The nested waits add up exactly, with no frame lost at the hand-over.
  EXPECT_EQ(clock.frames_until(done), 30);
}

TEST(NestedRoutine, StoppingTheOuterRoutineEndsTheNestedOne) {
  Clock clock;
  std::vector<int> log;
  auto outer = [](std::vector<int>& out) -> engine::Routine {
    co_await wait_frames_then_log(5, out, 1);
    out.push_back(2);
  };
  auto handle = clock.runner.start(outer(log), nullptr);
  clock.step();
  handle.stop();
  // The nested routine had four frames left to wait; ten more steps would have let both bodies
  // log.
  for (int i = 0; i < 10; ++i) clock.step();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(clock.runner.running_count(), 0u);
}

TEST(NestedRoutine, AnErrorInsideReachesTheRunner) {
  Clock clock;
  auto failing = []() -> engine::Routine {
    co_await engine::next_frame();
    throw std::runtime_error("broken step");
  };
  // The capture lives in this lambda object, so outer has to stay alive while its routine is
  // suspended. failing throws only after its wait, so the error comes out of step() and not out of
  // start.
  auto outer = [&failing]() -> engine::Routine { co_await failing(); };
  clock.runner.start(outer(), nullptr);
  EXPECT_THROW(clock.step(), std::runtime_error);
}

}  // namespace

namespace {

/// A pausable wait of `seconds` while the frames in [paused_from, paused_to)
/// are paused (frames counted from 1 after the start).
struct PausableCase {
  double seconds;
  int paused_from;
  int paused_to;
  int frames;  ///< frames until the routine goes on; 0: at once, on starting
};

void PrintTo(const PausableCase& c, std::ostream* os) {
  *os << c.seconds << "s paused [" << c.paused_from << ", " << c.paused_to << ")";
}

class WaitUnpaused : public ::testing::TestWithParam<PausableCase> {};

TEST_P(WaitUnpaused, CountsOnlyUnpausedFrameTime) {
  const PausableCase c = GetParam();
  Clock clock;
  bool done = false;
  auto body = [](double s, const Clock& k, PausableCase p, bool& flag) -> engine::Routine {
    co_await engine::wait_unpaused(s, [&k, p] { return k.frame >= p.paused_from && k.frame < p.paused_to; });
    flag = true;
  };
  clock.runner.start(body(c.seconds, clock, c, done), nullptr);
  EXPECT_EQ(done ? 0 : clock.frames_until(done), c.frames);
}

// 0.5 s needs 30 unpaused frames. With [11, 21) paused, frames 1 to 10 give ten and frames 21 to
// 40 the other twenty, hence 40. Zero and negative waits go on inside start, unlike those of
// wait_seconds.
INSTANTIATE_TEST_SUITE_P(
    Timing, WaitUnpaused,
    ::testing::Values(PausableCase{0, 0, 0, 0}, PausableCase{-1, 0, 0, 0}, PausableCase{0.001, 0, 0, 1},
                      PausableCase{kFrame, 0, 0, 1}, PausableCase{0.5, 0, 0, 30}, PausableCase{4, 0, 0, 240},
                      PausableCase{10, 0, 0, 600},
                      // Ten paused frames in the middle, or right at the start, add ten frames.
                      PausableCase{0.5, 11, 21, 40}, PausableCase{0.5, 1, 11, 40},
                      // Paused from frame 30 on: the last frame of time never counts.
                      PausableCase{0.5, 30, 1000, 1000}),
    [](const auto& p) { return "case" + std::to_string(p.index) + "_" + std::to_string(p.param.frames) + "_frames"; });

}  // namespace

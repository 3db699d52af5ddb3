/*
 * The tests play clips on a backend that makes no sound and keeps time only through the updates it
 * is given. A voice's state therefore depends on the number of frames run, which lets the tests
 * check delays, loops, stops and pauses without waiting. Check times lie off the exact end of a
 * voice, where rounding in the summed frame times could tip the answer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/clip_library.h"
#include "engine/audio/null_audio_backend.h"
#include "test_recipes.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class NullBackendTest : public ::testing::Test {
 protected:
  NullBackendTest() {
    library.add("one_second", tides_test::effect_of_length(1.0));
    library.add("short", tides_test::effect_of_length(0.2));
  }

  /// Runs whole frames until the clock has moved `seconds`.
  void run(double seconds) {
    // Rounding rather than truncating keeps a quotient such as 14.999 from losing a frame; 0.25
    // seconds gives 15.
    for (int frames = static_cast<int>(std::lround(seconds / kFrame)); frames > 0; --frames) {
      audio.update(kFrame);
    }
  }

  // The library must stay declared before the backend, which is built from it: members are
  // constructed in this order and destroyed in reverse.
  engine::ClipLibrary library;
  engine::NullAudioBackend audio{library};
};

TEST_F(NullBackendTest, DelayedClipPlaysThroughDelayAndLengthThenEnds) {
  ASSERT_DOUBLE_EQ(audio.clip_length("one_second"), 1.0);
  engine::VoiceId v = audio.play("one_second", 1, false, 0.5);
  ASSERT_NE(v, 0u);
  struct Check {
    double at;
    bool playing;
  };
  // Sampled on a 60 fps clock: the voice spans [0, 1.5) seconds.
  const Check checks[] = {{0.0, true}, {0.25, true}, {0.5, true}, {1.0, true}, {1.4833, true}, {1.5167, false}, {3.0, false}};
  double now = 0;
  for (const auto& c : checks) {
    // Only the time since the last check is run. The checks around the end fall on frames 89 and
    // 91, one either side of frame 90, where 1.5 seconds is reached.
    run(c.at - now);
    now = c.at;
    EXPECT_EQ(audio.is_playing(v), c.playing) << "at " << c.at << " s";
  }
}

TEST_F(NullBackendTest, StopEndsAVoiceAtOnceEvenDuringItsDelay) {
  engine::VoiceId delayed = audio.play("one_second", 1, false, 2.0);
  engine::VoiceId sounding = audio.play("one_second", 1, false, 0);
  run(0.25);
  audio.stop(delayed);
  audio.stop(sounding);
  EXPECT_FALSE(audio.is_playing(delayed));
  EXPECT_FALSE(audio.is_playing(sounding));
  run(3.0);
  EXPECT_FALSE(audio.is_playing(delayed)) << "a stopped voice must not start later";
}

TEST_F(NullBackendTest, LoopPlaysUntilStopped) {
  engine::VoiceId loop = audio.play("short", 0.5f, true, 0.1);
  // Thirty seconds is 150 times the clip's length, far beyond a single pass.
  run(30.0);
  EXPECT_TRUE(audio.is_playing(loop));
  audio.stop(loop);
  EXPECT_FALSE(audio.is_playing(loop));
}

TEST_F(NullBackendTest, PausedClockHoldsEveryVoice) {
  engine::VoiceId v = audio.play("short", 1, false, 0);
  run(0.1);
  audio.set_paused(true);
  // Updates keep arriving during the pause, so the backend itself must ignore their time.
  run(5.0);
  EXPECT_TRUE(audio.is_playing(v)) << "the app was in the background; the clip has not been heard";
  audio.set_paused(false);
  // Five more frames make 11 of unpaused time, about 0.183 seconds, still short of the clip's 0.2.
  // The three frames after that bring it to 14, about 0.233, and the voice is over.
  run(0.0833);
  EXPECT_TRUE(audio.is_playing(v));
  run(0.05);
  EXPECT_FALSE(audio.is_playing(v));
}

TEST_F(NullBackendTest, UnknownClipGivesNoVoiceAndVoicesAreDistinct) {
  // Zero is the id for no voice, so callers can pass it on and simply find it not playing.
  EXPECT_EQ(audio.play("no_such_clip", 1, false, 0), 0u);
  EXPECT_DOUBLE_EQ(audio.clip_length("no_such_clip"), 0.0);
  EXPECT_FALSE(audio.is_playing(0));
  engine::VoiceId a = audio.play("short", 1, false, 0);
  engine::VoiceId b = audio.play("short", 1, false, 0);
  EXPECT_NE(a, b);
  audio.stop(a);
  EXPECT_TRUE(audio.is_playing(b)) << "stopping one voice leaves the other";
  audio.set_volume(b, 3.0f);
  EXPECT_FLOAT_EQ(audio.volume(b), 1.0f) << "volume is clamped to 0..1";
  // The refused clip is absent from the log; only the two plays that gave a voice are listed.
  EXPECT_EQ(audio.play_log(), (std::vector<std::string>{"short", "short"}));
}

}  // namespace

/*
 * Runs the SDL audio back end with no device and with SDL's dummy driver, so no sound hardware is
 * needed. Time moves only through update calls of a sixtieth of a second, and the tests count
 * frames to place a voice just before or just after its end. What the back end reports is compared
 * with the number of mixer channels playing. The driver hint must be set before a back end is
 * built, and clips are preloaded wherever a voice has to start at once.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/clip_library.h"
#include "engine/sdl/sdl_audio_backend.h"
#include "engine/audio/test_recipes.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class SdlBackendTest : public ::testing::Test {
 protected:
  SdlBackendTest() {
    library.add("one_second", tides_test::effect_of_length(1.0));
    library.add("tune", R"({"type":"music","tempo":120,"bars":1,"loop":true,"instruments":{"a":{}},
                            "tracks":[{"instrument":"a","bars":["C4:1 E4:1 G4:1 C5:1"]}]})");
  }
  // Hints are global to the process; left set, this one would choose the driver for later tests
  // too.
  void TearDown() override { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }

  void run(engine::AudioBackend& audio, int frames) {
    for (int i = 0; i < frames; ++i) {
      audio.update(kFrame);
    }
  }

  engine::ClipLibrary library;
};

TEST_F(SdlBackendTest, WithoutADeviceItKeepsTimeLikeTheNullBackEnd) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "no_such_driver");
  engine::SdlAudioBackend audio(library);
  EXPECT_FALSE(audio.has_device());
  // Half a second of delay plus one second of sound puts the end at 1.5 s, between the two frame
  // counts checked below.
  engine::VoiceId v = audio.play("one_second", 1, false, 0.5);
  engine::VoiceId loop = audio.play("tune", 1, true, 0);
  run(audio, 89);  // 1.483 s
  EXPECT_TRUE(audio.is_playing(v));
  run(audio, 2);  // 1.517 s
  EXPECT_FALSE(audio.is_playing(v));
  EXPECT_TRUE(audio.is_playing(loop));
  audio.stop(loop);
  EXPECT_FALSE(audio.is_playing(loop));
}

TEST_F(SdlBackendTest, OnADeviceDueVoicesSoundOnMixerChannels) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  engine::SdlAudioBackend audio(library);
  ASSERT_TRUE(audio.has_device()) << SDL_GetError();
  library.preload({"one_second", "tune"});
  // Without the wait the music might still be rendering, and the channel count right after play
  // could be 0.
  library.wait_for_preload();

  engine::VoiceId music = audio.play("tune", 0.5f, true, 0);
  engine::VoiceId later = audio.play("one_second", 1, false, 0.5);
  EXPECT_EQ(Mix_Playing(-1), 1) << "the delayed voice waits";
  // 31 frames are 0.517 s, just past the delay of 0.5 s.
  run(audio, 31);
  EXPECT_EQ(Mix_Playing(-1), 2);
  EXPECT_TRUE(audio.is_playing(later));
  audio.set_paused(true);
  // Ten seconds, far beyond the voice's end had the pause not held its clock.
  run(audio, 600);
  EXPECT_TRUE(audio.is_playing(later)) << "paused time does not count";
  audio.set_paused(false);
  // With the 31 frames before the pause this makes 91 counted frames, or 1.517 s, past the end at
  // 1.5 s.
  run(audio, 60);
  EXPECT_FALSE(audio.is_playing(later));
  EXPECT_TRUE(audio.is_playing(music));
  audio.stop(music);
  EXPECT_FALSE(audio.is_playing(music));
}

TEST_F(SdlBackendTest, MutedVoicesGoSilentButKeepTheirTimeAndVolumes) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  {
    engine::SdlAudioBackend audio(library);
    ASSERT_TRUE(audio.has_device()) << SDL_GetError();
    library.preload({"one_second"});
    library.wait_for_preload();
    engine::VoiceId v = audio.play("one_second", 0.5f, false, 0);
    audio.set_muted(true);
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    run(audio, 30);
    EXPECT_EQ(Mix_Playing(-1), 1) << "a muted voice plays on, unheard";
    audio.set_muted(false);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
    // 30 muted and 32 audible frames come to 1.033 s. Had the muted ones not counted, the voice
    // would still have about half a second to go.
    run(audio, 32);
    EXPECT_FALSE(audio.is_playing(v)) << "its second ran while muted";
    // The first back end is destroyed while muted, at the end of this block, so the next one shows
    // whether the master volume is carried over.
    audio.set_muted(true);
  }
  engine::SdlAudioBackend next(library);
  ASSERT_TRUE(next.has_device());
  EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME) << "a new device starts audible";
}

TEST_F(SdlBackendTest, ClipNotYetRenderedStartsWhenReadyAndRunsItsFullLength) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  engine::SdlAudioBackend audio(library);
  ASSERT_TRUE(audio.has_device());
  engine::VoiceId v = audio.play("one_second", 1, false, 0);  // queues the render
  ASSERT_EQ(Mix_Playing(-1), 0);
  // Frames go by while the samples render; the voice starts on the first
  // frame after they arrive and then has its whole second.
  for (int frame = 0; Mix_Playing(-1) == 0; ++frame) {
    // Bounds the wait: with a pause of 1 ms per frame, 6000 frames give the render at least about
    // six seconds.
    ASSERT_LT(frame, 6000) << "the render never arrived";
    ASSERT_TRUE(audio.is_playing(v));
    run(audio, 1);
    if (Mix_Playing(-1) == 0) {
      SDL_Delay(1);
    }
  }
  // Counted from the frame on which the channel started: 59 more make 0.983 s and 61 make 1.017 s,
  // on either side of the clip's one second.
  run(audio, 59);
  EXPECT_TRUE(audio.is_playing(v));
  run(audio, 2);
  EXPECT_FALSE(audio.is_playing(v));
}

}  // namespace

/*
 * Checks how app::Attention turns focus, minimising and the background into decisions on sound,
 * pausing and drawing.
 */
#include "app/attention.h"

#include <gtest/gtest.h>

namespace {

TEST(Attention, SoundIsMutedOutOfFocusOrMinimisedUnlessKeptPlaying) {
  struct Case {
    bool focused, minimized, keep_playing, muted;
  };
  const Case cases[] = {
      {true, false, false, false},  {false, false, false, true}, {true, true, false, true},
      {false, true, false, true},   {false, false, true, false}, {true, true, true, false},
  };
  // The message prints the three inputs as digits, so a failing row can be told from the others.
  for (const auto& c : cases) {
    app::Attention a{c.focused, c.minimized, false};
    EXPECT_EQ(a.sound_muted(c.keep_playing), c.muted) << c.focused << c.minimized << c.keep_playing;
    EXPECT_FALSE(a.game_paused()) << "a desktop window out of focus keeps the game going";
  }
}

TEST(Attention, TheBackgroundPausesTheGameAndStopsDrawing) {
  app::Attention a;
  EXPECT_TRUE(a.drawing());
  a.background = true;
  EXPECT_TRUE(a.game_paused());
  EXPECT_FALSE(a.drawing());
  // Clears the background flag first, so that minimising is judged alone: it stops drawing but not
  // the game.
  a = {};
  a.minimized = true;
  EXPECT_FALSE(a.drawing());
  EXPECT_FALSE(a.game_paused());
}

}  // namespace

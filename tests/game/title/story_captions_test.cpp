#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text.h"
#include "game/title/story_captions.h"
#include "title_test_support.h"

namespace {

using testing_support::HeadlessGame;

// The caption stays put on the screen and always belongs to the picture
// most in view, so each line is readable for the whole time its picture is.
TEST(StoryCaptions, FollowThePictureInViewAndChangeWithAFade) {
  HeadlessGame game;
  game.load("story");
  game.frames(1);
  auto& captions = game.component<game::story_captions>("story");
  auto& caption = game.component<engine::Text>("caption");
  ASSERT_EQ(captions.lines.size(), 6u);
  EXPECT_EQ(caption.text, captions.lines[0]);
  const auto caption_x = caption.game_object().transform().local_position.x;

  int changes = 0;
  std::string last = caption.text;
  int frames_faded = 0;
  for (int frame = 0; frame < 60 * 24; ++frame) {
    game.frames(1);
    if (caption.text != last) {
      ++changes;
      last = caption.text;
      // The new line belongs to the picture now in view.
      EXPECT_EQ(caption.text, captions.lines[static_cast<std::size_t>(captions.panel_in_view())]);
    }
    frames_faded += caption.color.a < 1 ? 1 : 0;
  }
  EXPECT_EQ(changes, 5);
  EXPECT_EQ(caption.game_object().transform().local_position.x, caption_x);
  // Fades take 0.3 s out and 0.3 s in at each of the five changes; the rest of the time the line is whole.
  EXPECT_LE(frames_faded, 5 * 38);
  EXPECT_GT(frames_faded, 5 * 30);
}

}  // namespace

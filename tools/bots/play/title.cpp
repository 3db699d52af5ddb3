#include "bots/play/title.h"

#include "bots/harness/eyes.h"
#include "bots/harness/hands.h"

namespace bots {

namespace {
// The title's figures arrive one after another before its start button.
constexpr double kTitleSeconds = 20;
constexpr double kSceneChangeSeconds = 5;
// An ending plays its pictures and text before it lets the player go.
constexpr double kEndingSeconds = 60;
}  // namespace

void enter_game(Hands& hands, Eyes& eyes) {
  // The title hides its button on its first frame and brings it back at the end of its opening.
  hands.frames(1);
  hands.wait_until([&] { return eyes.shown("start_button"); }, kTitleSeconds, "the title's start button");
  hands.tap("start_button");
  hands.wait_until([&] { return eyes.in("story") || eyes.in("farm"); }, kSceneChangeSeconds, "the story or the farm");
  if (eyes.in("story")) {
    hands.wait_until([&] { return eyes.shown("skip_button"); }, kSceneChangeSeconds, "the story's skip button");
    hands.tap("skip_button");
  }
  hands.wait_until([&] { return eyes.in("farm"); }, kSceneChangeSeconds, "the farm");
}

void leave_ending(Hands& hands, Eyes& eyes) {
  hands.wait_until([&] { return eyes.in("start") || eyes.shown("interactive"); }, kEndingSeconds, "the ending's way out");
  if (eyes.shown("interactive")) hands.tap("interactive");
  hands.wait_until([&] { return eyes.in("start"); }, kEndingSeconds, "the title after the ending");
}

}  // namespace bots

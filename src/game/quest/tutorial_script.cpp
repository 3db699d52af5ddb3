#include "game/quest/tutorial_script.h"

namespace game {

const char* const kCollectorLine =
    "Hey kid, you want to pay the debt for me? Fine. You'll have to send me money every day. We'll see.";
const char* const kAfterFirstDive = "You must be our diver. Now, take care of the resources you've got";
const char* const kAfterFirstHarvest = "That's how we cultivate resources. Do you want to look around the shops?";

namespace {
constexpr int kFirstTap = 2;
constexpr int kLastTap = 11;
/// From this tap on each tap moves the highlight from one frame to the next.
constexpr int kFirstFrameTap = 3;
/// The bubble steps aside for the shop and the ATM, then rises over the sea sign.
constexpr float kBubbleDown = -200;
constexpr float kBubbleUp = 300;
}  // namespace

std::vector<std::string> tour_lines() {
  return {
      "I feel uneasy because I think you're having a hard time because of Dad..",
      "You probably don't know much about the fish farm setup yet, so let me explain a few things..",
      "This represents your cash...",
      "This is... the amount of money you have to pay back in a month.",
      "This is your stamina, and when your stamina reaches 0, the day ends.",
      "This is a to-do list. You can check what you have to do that day..",
      "Oh, I had something to tell you about the beach too. Would you like to press this?",
      "This is how you can move between the fish farm and the beach.",
      "There is a shop on the beach where you can buy or sell items.",
      "You can send money to your debt collector using an ATM.",
      "And if you follow this sign, you can go to the sea. I'll also tell you how to get there. Press this.",
  };
}

std::vector<std::string> stamina_tips() {
  return {
      "If your stamina reaches 0, you can no longer enter the sea...",
      "If you transfer money using an ATM, your stamina will be restored after a day",
      "Manage your stamina efficiently... Then, please take good care of me, haenyeo...",
  };
}

std::optional<TourStep> tour_step(int step) {
  if (step < kFirstTap || step > kLastTap) return std::nullopt;
  TourStep s;
  s.line = step - 1;
  if (step == kFirstFrameTap) {
    s.quest_bg = false;
    s.show_hilight = 0;
  } else if (step > kFirstFrameTap) {
    s.hide_hilight = step - 4;
    s.show_hilight = step - 3;
  }
  switch (step) {
    case 7:  // "Would you like to press this?": only the copy of the switch takes the tap.
      s.view_switch_copy = true;
      s.touch_bg = false;
      break;
    case 8:
      s.view_switch_copy = false;
      s.touch_bg = true;
      break;
    case 9:
      s.bubble_move = kBubbleDown;
      break;
    case 11:  // "Press this.": only the copy of the sea sign takes the tap.
      s.bubble_move = kBubbleUp;
      s.touch_bg = false;
      s.sea_sign_copy = true;
      break;
    default:
      break;
  }
  return s;
}

}  // namespace game

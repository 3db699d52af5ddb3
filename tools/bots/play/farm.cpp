/*
 * Plays the farm scene the way a player would, tapping named controls through Hands and looking at
 * the result through Eyes and the game's own components. The actions share one order: settle
 * clears talk and leftover backdrops, a view change brings up the farm or beach where one is
 * needed, then the control is tapped and the game's state is checked for the effect. No state is
 * kept here between calls, so each look reads the game afresh. When a check shows that a step had
 * no effect, BotStuck ends the attempt.
 */
#include "bots/play/farm.h"

#include <string>

#include "bots/harness/eyes.h"
#include "bots/harness/hands.h"
#include "bots/play/names.h"
#include "game/farm/Cam_Manager.h"
#include "game/farm/farm.h"
#include "game/farm/UI_manager.h"
#include "game/farm/farm_manager.h"
#include "game/quest/tutorial_quest.h"
#include "game/state/Zuraviz.h"
#include "game/state/sea_item.h"

namespace bots::farm {

namespace {

// Panels pop in after a tenth of a second and five frames of growth.
constexpr double kPanelSeconds = 1;
// A view slide takes a third of a second and a short rest.
constexpr double kSlideSeconds = 2;
// The padlock fades for a second before the plot opens.
constexpr double kUnlockSeconds = 3;
// Shared by the waits for a new scene: the sea after the tour, the sea from the beach, and the
// store.
constexpr double kSceneSeconds = 5;
// Talk on the farm never needs more taps than this to end.
constexpr int kMostTalkTaps = 40;

using State = PlotView::State;

game::farm* plot_component(Eyes& eyes, int plot) { return eyes.component<game::farm>(plot_name(plot)); }

game::Cam_Manager* camera(Eyes& eyes) { return eyes.component<game::Cam_Manager>("cam_manager"); }

/// The keypad taps that type `amount`: trailing groups of zeros on the
/// "000" and "00" keys, as a player types a round sum.
std::vector<std::string> keys_for(int amount) {
  // Works from left to right, so 15000 becomes key_1, key_5, key_000 and 100000 becomes key_1,
  // key_000, key_00. Zeros inside a number are grouped too: 1005 gives key_1, key_00, key_5. The
  // amount must not be negative, since a minus sign would be turned into a key name.
  const std::string digits = std::to_string(amount);
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < digits.size();) {
    // The longer group has to be tried first, or three zeros would be typed as "00" and "0". Near
    // the end compare sees a shorter remainder, which simply doesn't match.
    if (digits.compare(i, 3, "000") == 0) {
      keys.emplace_back("key_000");
      i += 3;
    } else if (digits.compare(i, 2, "00") == 0) {
      keys.emplace_back("key_00");
      i += 2;
    } else {
      keys.emplace_back(std::string("key_") + digits[i]);
      ++i;
    }
  }
  return keys;
}

bool panel_shown(Eyes& eyes, const std::string& panel) { return eyes.shown(panel); }

/// The panels' backdrop with no panel on it.
bool backdrop_alone(Eyes& eyes) {
  const auto* switcher = eyes.component<game::UI_manager>("UI_manager");
  if (!switcher || !eyes.shown("panel_backdrop")) return false;
  // Starts at 1, so an active entry 0 does not count as a panel; null entries are passed over.
  for (std::size_t i = 1; i < switcher->UIs.size(); ++i) {
    if (switcher->UIs[i] && switcher->UIs[i]->game_object().active_in_hierarchy()) return false;
  }
  return true;
}

void open_panel(Hands& hands, Eyes& eyes, const std::string& control, const std::string& panel) {
  hands.tap(control);
  hands.wait_until([&] { return panel_shown(eyes, panel); }, kPanelSeconds, "the panel " + panel);
}

}  // namespace

// The result has kPlots entries, indexed by plot number. A plot whose component isn't found keeps
// the defaults: locked, kind -1, no seconds left.
std::vector<PlotView> plots(Eyes& eyes) {
  std::vector<PlotView> out(kPlots);
  for (int i = 0; i < kPlots; ++i) {
    const game::farm* p = plot_component(eyes, i);
    if (!p) continue;
    PlotView& v = out[static_cast<std::size_t>(i)];
    // The order of the tests decides: an inactive plot is locked whatever its other flags say, and
    // money waiting wins over isFarming, so a plot with both set is ready.
    if (!p->is_farm_Activated) {
      v.state = State::locked;
    } else if (p->is_money_on) {
      v.state = State::ready;
    } else if (p->isFarming) {
      v.state = State::growing;
    } else {
      v.state = State::empty;
    }
    if (v.state == State::growing || v.state == State::ready) v.kind = p->item ? p->item->number : -1;
    v.seconds_left = v.state == State::growing ? p->remaining_time : 0;
  }
  return out;
}

Crop crop(Eyes& eyes, int kind) {
  (void)eyes;
  // An out-of-range kind, an empty record or a record without a sea_item gives a Crop of zero
  // seconds and zero money, so zeros can mean "unknown".
  const auto& records = game::farm_manager::sea_items;
  if (kind < 0 || kind >= static_cast<int>(records.size()) || !records[static_cast<std::size_t>(kind)]) return {};
  const auto* r = records[static_cast<std::size_t>(kind)]->get_component<game::sea_item>();
  return r ? Crop{r->farm_time, r->farm_price} : Crop{};
}

bool tour_running(Eyes& eyes) {
  // The debt collector's line (1) and the father's tour (2) are the dialogues before the first dive.
  const int dialogue = game::tutorial_quest::quest_num;
  // The sea sign is enough by itself. The talk controls count just during dialogues 1 and 2,
  // because settle meets the same controls in other talk.
  return eyes.shown("sea_icon_fake") ||
         ((dialogue == 1 || dialogue == 2) && (eyes.shown("tutorial_touch") || eyes.shown("Scrollbar_tuto")));
}

// Each pass looks again and taps one thing, since a tap can bring up the next bubble or leave the
// farm. The backdrop is tried last, when no talk is showing. The farm must be quiet at one of the
// 40 looks, so at most 39 taps can end well.
void settle(Hands& hands, Eyes& eyes) {
  hands.frames(1);
  for (int taps = 0; taps < kMostTalkTaps; ++taps) {
    if (!eyes.in("farm")) return;
    if (eyes.shown("quest_box_touch")) {
      hands.tap("quest_box_touch");
    } else if (eyes.shown("tutorial_touch")) {
      hands.tap("tutorial_touch");
    } else if (eyes.shown("Scrollbar_tuto")) {
      hands.tap("Scrollbar_tuto");
      hands.wait(1);
    } else if (backdrop_alone(eyes)) {
      // A notice that closed itself leaves its backdrop: a tap clears it.
      hands.tap("panel_backdrop");
    } else {
      return;
    }
  }
  throw BotStuck("the farm kept talking after " + std::to_string(kMostTalkTaps) + " taps");
}

// The same button slides both ways, so a tap during a slide is avoided: a running slide is waited
// out, and it must end at the farm.
void show_farm(Hands& hands, Eyes& eyes) {
  game::Cam_Manager* cam = camera(eyes);
  if (!cam) throw BotStuck("the farm has no view switcher");
  if (cam->camPos == game::Cam_Manager::CamPos::farm && !cam->isMoving) return;
  if (!cam->isMoving) hands.tap("view_switch");
  hands.wait_until([&] { return !camera(eyes)->isMoving; }, kSlideSeconds, "the slide to the farm");
  if (camera(eyes)->camPos != game::Cam_Manager::CamPos::farm) throw BotStuck("the view switch did not slide to the farm");
}

void show_beach(Hands& hands, Eyes& eyes) {
  game::Cam_Manager* cam = camera(eyes);
  if (!cam) throw BotStuck("the farm has no view switcher");
  if (cam->camPos == game::Cam_Manager::CamPos::beach && !cam->isMoving) return;
  if (!cam->isMoving) hands.tap("view_switch");
  hands.wait_until([&] { return !camera(eyes)->isMoving; }, kSlideSeconds, "the slide to the beach");
  if (camera(eyes)->camPos != game::Cam_Manager::CamPos::beach) throw BotStuck("the view switch did not slide to the beach");
}

// The plot must be ready. The harvest is over when plots reports it empty, with neither money
// waiting nor a crop growing.
void harvest(Hands& hands, Eyes& eyes, int plot) {
  settle(hands, eyes);
  show_farm(hands, eyes);
  hands.tap(plot_name(plot) + "/money_bubble");
  hands.wait_until([&] { return plots(eyes)[static_cast<std::size_t>(plot)].state == State::empty; }, kPanelSeconds,
                   "plot " + std::to_string(plot) + " to be harvested");
}

// The kind must be 0 to kKinds - 1, as it indexes kKindNames unchecked, and the plot must be empty
// so that its plus sign is there to tap.
void plant(Hands& hands, Eyes& eyes, int plot, int kind) {
  settle(hands, eyes);
  show_farm(hands, eyes);
  open_panel(hands, eyes, plot_name(plot) + "/plus", "panel_farmable_item");
  hands.tap(std::string("entry_") + kKindNames[static_cast<std::size_t>(kind)]);
  hands.tap("panel_farmable_item/plant");
  hands.wait_until([&] { return plots(eyes)[static_cast<std::size_t>(plot)].state == State::growing; }, kPanelSeconds,
                   "plot " + std::to_string(plot) + " to grow " + kKindNames[static_cast<std::size_t>(kind)]);
}

bool buy_plot(Hands& hands, Eyes& eyes, int plot) {
  settle(hands, eyes);
  show_farm(hands, eyes);
  open_panel(hands, eyes, plot_name(plot) + "/locked_bg", "panel_expand");
  hands.tap("panel_expand/confirm");
  // Read straight after the tap, without waiting: a plot still locked means the farm refused, and
  // settle then clears what the refusal left on screen.
  if (plots(eyes)[static_cast<std::size_t>(plot)].state == State::locked) {
    settle(hands, eyes);
    return false;
  }
  // The plot already counts as unlocked here, but it can't be planted until its plus sign shows.
  hands.wait_until([&] { return eyes.shown(plot_name(plot) + "/plus"); }, kUnlockSeconds,
                   "plot " + std::to_string(plot) + " to open");
  return true;
}

// A pass that finds nothing to tap still uses up one of the 40.
void follow_tour(Hands& hands, Eyes& eyes) {
  for (int taps = 0; taps < kMostTalkTaps && !eyes.shown("sea_icon_fake"); ++taps) {
    hands.frames(1);
    if (eyes.shown("tutorial_touch")) {
      hands.tap("tutorial_touch");
    } else if (eyes.shown("Scrollbar_tuto")) {
      hands.tap("Scrollbar_tuto");
      hands.wait(1);
    }
  }
  hands.tap("sea_icon_fake");
  hands.wait_until([&] { return eyes.in("sea"); }, kSceneSeconds, "the sea after the tour");
}

void remit(Hands& hands, Eyes& eyes, int amount) {
  settle(hands, eyes);
  show_beach(hands, eyes);
  // The day is noted before anything is sent, because its change is the proof that the money went
  // through.
  const int day = game::Zuraviz::day;
  open_panel(hands, eyes, "repay_button", "panel_repay");
  for (const std::string& key : keys_for(amount)) hands.tap(key);
  hands.tap("key_send");
  hands.frames(1);
  // An unchanged day one frame after sending is taken to mean that the interest warning is coming
  // and must be confirmed.
  if (game::Zuraviz::day == day) {
    hands.wait_until([&] { return eyes.shown("panel_interest_warning"); }, kPanelSeconds, "the interest warning");
    hands.tap("panel_interest_warning/confirm_button");
  }
  if (game::Zuraviz::day == day) throw BotStuck("the remittance of " + std::to_string(amount) + " did not end the day");
}

void go_to_sea(Hands& hands, Eyes& eyes) {
  settle(hands, eyes);
  show_beach(hands, eyes);
  hands.tap("sea_button");
  hands.wait_until([&] { return eyes.in("sea"); }, kSceneSeconds, "the sea");
}

void go_to_store(Hands& hands, Eyes& eyes) {
  settle(hands, eyes);
  show_beach(hands, eyes);
  hands.tap("market_button");
  hands.wait_until([&] { return eyes.in("store"); }, kSceneSeconds, "the store");
}

bool sea_open(Eyes& eyes) { return eyes.shown("sea_button"); }

void quit_game(Hands& hands, Eyes& eyes) {
  settle(hands, eyes);
  open_panel(hands, eyes, "quit_button", "panel_ask_quit");
  hands.tap("panel_ask_quit/confirm_button");
  // Checked without a wait, so the confirming tap must have ended the game by the time it returns.
  if (eyes.game_running()) throw BotStuck("the quit confirmation did not end the game");
}

}  // namespace bots::farm

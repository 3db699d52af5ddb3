/*
 * Sells, bets, buys and upgrades by tapping the store's panels, and reads prices and levels from
 * the game's components and state. Each trade first calls an opener that brings up its page from
 * whichever page is showing, so trades can come in any order. Catch and produce sales share
 * choose_and_sell; a catch sale then answers a question that decides between the list price and a
 * bet. The price readers return 0 when their component is not found, while a sale, bet or upgrade
 * that visibly fails throws BotStuck.
 */
#include "bots/play/store.h"

#include <algorithm>
#include <string>

#include "bots/harness/eyes.h"
#include "bots/harness/hands.h"
#include "bots/play/names.h"
#include "game/state/Zuraviz.h"
#include "game/store/equipment_info.h"
#include "game/store/equipment_ladder.h"
#include "game/store/equipment_upgrade.h"
#include "game/store/sell_item_info.h"
#include "game/store/store_item_info.h"

namespace bots::store {

namespace {

constexpr double kPanelSeconds = 1;
constexpr double kSceneSeconds = 5;
// The shopkeeper's hint bubble and the card over his hand take this long to settle.
constexpr double kBetLookSeconds = 0.8;
constexpr double kResultSeconds = 1.5;
constexpr int kIntroTaps = 10;

const std::string kCatchPage = "/sell_panel/wild_ui";
const std::string kProducePage = "/sell_panel/farmed_ui";
const std::string kItemPage = "/buy_panel/item_ui";
const std::string kEquipmentPage = "/buy_panel/equip_ui";

// The kind indexes the name table directly, so it must be in range. The result is the tail of a
// row's name, after "catch_" or "produce_".
std::string kind_name(int kind) { return kKindNames[static_cast<std::size_t>(kind)]; }

void wait_shown(Hands& hands, Eyes& eyes, const std::string& name) {
  hands.wait_until([&] { return eyes.shown(name); }, kPanelSeconds, name);
}

// There are two ways in: the tab from the produce page, or the sell button from anywhere else. The
// buying pages are closed before the sell button is tapped.
void open_catch_page(Hands& hands, Eyes& eyes) {
  if (eyes.shown(kCatchPage)) return;
  if (eyes.shown(kEquipmentPage)) hands.tap(kEquipmentPage + "/close");
  if (eyes.shown(kItemPage)) hands.tap(kItemPage + "/close");
  if (eyes.shown(kProducePage)) {
    hands.tap(kProducePage + "/tab_catch");
  } else {
    hands.tap("sell_button");
  }
  wait_shown(hands, eyes, kCatchPage);
}

// The way in is the catch page's tab, so from the equipment page this closes that page, taps the
// sell button and then the tab.
void open_produce_page(Hands& hands, Eyes& eyes) {
  if (eyes.shown(kProducePage)) return;
  open_catch_page(hands, eyes);
  hands.tap(kCatchPage + "/tab_farmed");
  wait_shown(hands, eyes, kProducePage);
}

// The counterpart of open_catch_page on the buying side: the equipment page leads here by its tab,
// and any other start closes the selling pages and uses the buy button.
void open_item_page(Hands& hands, Eyes& eyes) {
  if (eyes.shown(kItemPage)) return;
  if (eyes.shown(kCatchPage)) hands.tap(kCatchPage + "/close");
  if (eyes.shown(kProducePage)) hands.tap(kProducePage + "/close");
  if (eyes.shown(kEquipmentPage)) {
    hands.tap(kEquipmentPage + "/tab_items");
  } else {
    hands.tap("buy_button");
  }
  wait_shown(hands, eyes, kItemPage);
}

// Reached through the item page's tab, so that page is opened first if need be.
void open_equipment_page(Hands& hands, Eyes& eyes) {
  if (eyes.shown(kEquipmentPage)) return;
  open_item_page(hands, eyes);
  hands.tap(kItemPage + "/tab_equipment");
  wait_shown(hands, eyes, kEquipmentPage);
}

/// Chooses `count` units on a selling row with its up arrow, then its sale button.
void choose_and_sell(Hands& hands, Eyes& eyes, const std::string& row, int count) {
  const auto* r = eyes.component<game::sell_item_info>(row);
  if (!r || !eyes.shown(row)) throw BotStuck("the selling row " + row + " is not shown");
  // Checked before the first tap, so a refused count leaves the row's chosen number as it was.
  if (count < 1 || count > r->total_number) {
    throw BotStuck("the row " + row + " holds " + std::to_string(r->total_number) + ", not " + std::to_string(count));
  }
  // The row lives as long as the page; each tap on its arrow adds one unit.
  while (r->sell_number < count) hands.tap_usable(row + "/up");
  hands.tap_usable(row + "/sell");
}

const game::equipment_upgrade* equipment(Eyes& eyes) {
  return eyes.component<game::equipment_upgrade>(kEquipmentPage);
}

// Points into the component itself, so the result must not outlive it. An unknown piece gives
// null, which upgrade_price turns into 0.
const std::vector<game::equipment_info*>* levels_of(const game::equipment_upgrade& e, int piece) {
  switch (piece) {
    case suit: return &e.suits;
    case goggle: return &e.goggles;
    case flipper: return &e.flippers;
    default: return nullptr;
  }
}

}  // namespace

void skip_intro(Hands& hands, Eyes& eyes) {
  // One frame runs before the first look, so the check sees the scene after an update.
  hands.frames(1);
  // The loop stops as soon as the talk is gone, and taps nothing when there is none; the bound
  // keeps a talk that never ends from holding the bot here.
  for (int i = 0; i < kIntroTaps && eyes.shown("touch_bg"); ++i) hands.tap("touch_bg");
  if (eyes.shown("touch_bg")) throw BotStuck("the shopkeeper's introduction does not end");
}

// The row's sale button does not finish a catch sale: it raises a question, and "no" turns the bet
// down.
void sell_catch(Hands& hands, Eyes& eyes, int kind, int count) {
  open_catch_page(hands, eyes);
  choose_and_sell(hands, eyes, "catch_" + kind_name(kind), count);
  wait_shown(hands, eyes, "ask_ui");
  hands.tap("ask_ui/no_button");
}

// The steps follow the panels: accept the bet, let the hand panel settle, play the hand, wait for
// the collect button and read the card. The card must be read before collect is tapped, because
// that tap closes the panel.
Outcome bet_catch(Hands& hands, Eyes& eyes, int kind, int count, Hand hand) {
  open_catch_page(hands, eyes);
  choose_and_sell(hands, eyes, "catch_" + kind_name(kind), count);
  wait_shown(hands, eyes, "ask_ui");
  hands.tap("ask_ui/yes_button");
  wait_shown(hands, eyes, "rsp_ui");
  hands.wait(kBetLookSeconds);
  // Indexed by the value of Hand, so the order must match the enum: paper is 2 and taps
  // "hand_paper".
  static const char* const kHands[] = {"hand_rock", "hand_scissors", "hand_paper"};
  hands.tap(kHands[static_cast<int>(hand)]);
  hands.wait_until([&] { return eyes.shown("result_mask/collect"); }, kResultSeconds, "the bet's result");
  hands.wait(kBetLookSeconds);
  // Stays none when no card is showing, which is reported as stuck below instead of being passed
  // to the caller as a result.
  Outcome outcome = Outcome::none;
  if (eyes.shown("result_win")) outcome = Outcome::win;
  if (eyes.shown("result_draw")) outcome = Outcome::draw;
  if (eyes.shown("result_lose")) outcome = Outcome::loss;
  if (outcome == Outcome::none) throw BotStuck("the bet showed no result");
  hands.tap("result_mask/collect");
  hands.wait_until([&] { return !eyes.shown("rsp_ui"); }, kPanelSeconds, "the bet panel to close");
  return outcome;
}

// Unlike a catch sale, this one ends with the row's sale button; no question is answered.
void sell_produce(Hands& hands, Eyes& eyes, int kind, int count) {
  open_produce_page(hands, eyes);
  choose_and_sell(hands, eyes, "produce_" + kind_name(kind), count);
}

void buy_item(Hands& hands, Eyes& eyes, int item) {
  open_item_page(hands, eyes);
  hands.tap_usable(kItemPage + "/item_" + kItemNames[static_cast<std::size_t>(item)] + "/buy");
}

void upgrade(Hands& hands, Eyes& eyes, int piece) {
  open_equipment_page(hands, eyes);
  // The level is compared across the tap to tell whether the upgrade went through: from level 0 it
  // must read 1 afterwards, or the bot is stuck.
  const int before = piece_level(eyes, piece);
  hands.tap_usable(kEquipmentPage + "/" + kPieceNames[static_cast<std::size_t>(piece)] + "/upgrade");
  if (piece_level(eyes, piece) != before + 1) {
    throw BotStuck(std::string("the ") + kPieceNames[static_cast<std::size_t>(piece)] + " upgrade was refused");
  }
}

void leave(Hands& hands, Eyes& eyes) {
  // Pages that are not shown are skipped, so this also works with none open. They are closed
  // before the farm button is tapped.
  for (const std::string& page : {kCatchPage, kProducePage, kItemPage, kEquipmentPage}) {
    if (eyes.shown(page)) hands.tap(page + "/close");
  }
  hands.tap("farm_button");
  hands.wait_until([&] { return eyes.in("farm"); }, kSceneSeconds, "the farm after the store");
}

int catch_price(Eyes& eyes, int kind) {
  const auto* r = eyes.component<game::sell_item_info>("catch_" + kind_name(kind));
  return r ? r->raw_price : 0;
}

int produce_price(Eyes& eyes, int kind) {
  const auto* r = eyes.component<game::sell_item_info>("produce_" + kind_name(kind));
  return r ? r->raw_price : 0;
}

int item_price(Eyes& eyes, int item) {
  const auto* r = eyes.component<game::store_item_info>(kItemPage + "/item_" + kItemNames[static_cast<std::size_t>(item)]);
  return r ? r->price : 0;
}

// Read from the game's state and not from the page, so it also works outside the store, as the
// season's snapshots need.
int piece_level(Eyes& eyes, int piece) {
  (void)eyes;
  // What the piece does now tells its level: the depth, the coin interval, the speed.
  auto level_of = [](const auto& ladder, auto value) {
    // The match is exact, so the game must hold the very value listed in the ladder; a value that
    // is not there counts as level 0.
    for (std::size_t i = 0; i < ladder.size(); ++i) {
      if (ladder[i] == value) return static_cast<int>(i);
    }
    return 0;
  };
  switch (piece) {
    // The game counts suit levels from 1 and this function from 0, so a level of 2 gives 1. The
    // clamp keeps the result within the ladder.
    case suit: return std::clamp(game::Zuraviz::level - 1, 0, game::kTopEquipmentLevel);
    case goggle: return level_of(game::kGoggleCoinTime, game::Zuraviz::coin_time);
    case flipper: return level_of(game::kFlipperSpeed, game::Zuraviz::moving_speed);
    default: return 0;
  }
}

int upgrade_price(Eyes& eyes, int piece) {
  const game::equipment_upgrade* e = equipment(eyes);
  if (!e) return 0;
  const auto* levels = levels_of(*e, piece);
  const int level = piece_level(eyes, piece);
  // A piece on its last entry has nothing to buy: with 3 entries, level 2 gives 2 + 1 >= 3 and the
  // price is 0.
  if (!levels || level + 1 >= static_cast<int>(levels->size())) return 0;
  // The price of going up is stored with the current level's entry, not with the one being bought.
  const game::equipment_info* info = (*levels)[static_cast<std::size_t>(level)];
  return info ? info->next_upgrade_price : 0;
}

}  // namespace bots::store

#pragma once

namespace bots {

class Hands;
class Eyes;

/// The village store as a player works it: the shopkeeper's first-visit
/// talk, the two selling pages, the bet, the consumables and the equipment.
namespace store {

/// The rock-paper-scissors hands, in the game's order.
enum class Hand { rock = 0, scissors = 1, paper = 2 };
/// How a bet ended, as the result card shows it.
enum class Outcome { none, draw, loss, win };

/// Taps through the shopkeeper's introduction while it shows.
void skip_intro(Hands& hands, Eyes& eyes);

/// Sells `count` caught units of `kind` at the list price.
void sell_catch(Hands& hands, Eyes& eyes, int kind, int count);
/// Sells `count` caught units of `kind` on a bet, playing `hand`.
Outcome bet_catch(Hands& hands, Eyes& eyes, int kind, int count, Hand hand);
/// Sells `count` units of farmed produce of `kind`.
void sell_produce(Hands& hands, Eyes& eyes, int kind, int count);

/// Buys one consumable of `item` (a slot of Item).
void buy_item(Hands& hands, Eyes& eyes, int item);
/// Upgrades `piece` (a Piece) by one level.
void upgrade(Hands& hands, Eyes& eyes, int piece);

/// Closes whatever page is open and goes back to the farm.
void leave(Hands& hands, Eyes& eyes);

/// What the store asks, as its price tags show.
int catch_price(Eyes& eyes, int kind);
int produce_price(Eyes& eyes, int kind);
int item_price(Eyes& eyes, int item);
/// The price of the next level of `piece`; 0 once the piece is at its top level.
int upgrade_price(Eyes& eyes, int piece);
/// The level (0 to 2) of `piece`, as the equipment page shows it.
int piece_level(Eyes& eyes, int piece);

}  // namespace store
}  // namespace bots

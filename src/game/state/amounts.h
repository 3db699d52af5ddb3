#pragma once

namespace game {

// Money and counts as the game changes them: the purse and every count stay
// between 0 and the top of the int range, so a hand-edited value or a long
// game cannot overflow a price, a payment, the purse or a count. The general
// saturating steps are in engine/core/saturating.h.

/// `units` × `unit_price` in won, held at the int range.
int price_of(int units, int unit_price);

/// Adds a payment to `Zuraviz::money`.
void receive_money(long long amount);
/// Takes `price` from `Zuraviz::money` when it covers it; false, and nothing
/// taken, when it does not (or the price is negative).
bool spend_money(int price);

/// Adds `units` to a count.
void add_units(int& count, long long units);
/// Takes `units` away from a count without going below zero.
void take_units(int& count, long long units);

}  // namespace game

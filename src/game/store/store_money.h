#pragma once

namespace game {

/// Money and counts as the store changes them. Amounts are held inside the
/// int range and never go below zero, so a hand-edited count or a long game
/// cannot overflow a price, a payment or the purse.

/// `units` × `unit_price` in won, held at the int range.
int price_of(int units, int unit_price);

/// `value` + `amount`, held at the int range.
int added(int value, long long amount);

/// Adds a payment to `Zuraviz::money`.
void receive_money(long long amount);

/// Takes `price` from `Zuraviz::money` when it covers it; false, and nothing
/// taken, when it does not (or the price is negative).
bool spend_money(int price);

/// Takes `units` away from a count without going below zero.
void take_units(int& count, int units);

}  // namespace game

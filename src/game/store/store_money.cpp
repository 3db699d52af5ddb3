/*
 * Calculates in long long and clamps back to int, so 100,000 units at 100,000 each give
 * 2,147,483,647 instead of overflowing.
 */
#include "game/store/store_money.h"

#include <algorithm>
#include <climits>

#include "game/state/Zuraviz.h"

namespace game {

namespace {
int held(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }
}  // namespace

int price_of(int units, int unit_price) { return held(static_cast<long long>(units) * unit_price); }

int added(int value, long long amount) { return held(value + amount); }

void receive_money(long long amount) { Zuraviz::money = added(Zuraviz::money, amount); }

bool spend_money(int price) {
  // A negative price is refused because subtracting it would add money.
  if (price < 0 || Zuraviz::money < price) return false;
  Zuraviz::money -= price;
  return true;
}

void take_units(int& count, int units) { count = std::max(0, held(static_cast<long long>(count) - units)); }

}  // namespace game

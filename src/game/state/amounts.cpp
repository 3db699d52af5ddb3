#include "game/state/amounts.h"

#include <algorithm>

#include "engine/core/saturating.h"
#include "game/state/Zuraviz.h"

namespace game {

namespace {
/// A purse or a count after a change: never below zero, never past the int range.
int held(long long v) { return std::max(0, engine::saturate_cast<int>(v)); }
}  // namespace

int price_of(int units, int unit_price) { return engine::saturating_mul(units, unit_price); }

void receive_money(long long amount) {
  Zuraviz::money = held(engine::saturating_add(static_cast<long long>(Zuraviz::money), amount));
}

bool spend_money(int price) {
  if (price < 0 || Zuraviz::money < price) return false;
  Zuraviz::money -= price;
  return true;
}

void add_units(int& count, long long units) {
  count = held(engine::saturating_add(static_cast<long long>(count), units));
}

void take_units(int& count, long long units) {
  count = held(engine::saturating_sub(static_cast<long long>(count), units));
}

}  // namespace game

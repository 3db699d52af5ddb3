/*
 * Moves the player's statics between memory and the preference store. Loading clamps the stored
 * amounts through load_int or load_float, while the lock flags and the time of day are decoded
 * from plain ints. Saving writes the statics as they stand under the same keys, so the two
 * functions must change together. Of the functions here, only the game-over pair asks for a flush;
 * begin_game_over starts it and store_game_over also waits for it.
 */
#include "game/state/player_save.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "engine/platform/wall_clock.h"
#include "engine/save/pref_store.h"
#include "game/state/Zuraviz.h"
#include "game/state/language_setting.h"

namespace game {

namespace keys {
// The index follows the prefix with no separator or padding, so slot 2 is
// "Zuraviz_item_inven_number2". Changing this form would make existing saves read as absent, which
// means counts of 0.
std::string sea_item_number(int k) { return "Zuraviz_sea_item_number" + std::to_string(k); }
std::string farm_item_number(int k) { return "Zuraviz_farm_item_number" + std::to_string(k); }
std::string item_inven_number(int slot) { return "Zuraviz_item_inven_number" + std::to_string(slot); }
std::string plot(int n, const char* field) { return "farm" + std::to_string(n) + "_" + field; }
}  // namespace keys

// Computed at each call because it follows Zuraviz::limit_day: a limit of 30 gives 0 to 29. The
// max keeps the upper end from dropping below 0, since std::clamp needs lowest <= highest.
ValueRange<int> ranges::day() { return {0, std::max(0, Zuraviz::limit_day - 1)}; }

namespace {
// Clamps a value and reports it only when that changed it: an hp of 250 becomes 100 and prints a
// line. A NaN compares false with both limits and would come out of std::clamp unchanged, so
// load_float has to replace it first.
template <class T>
T held_to(std::string_view key, T value, ValueRange<T> range) {
  const T held = std::clamp(value, range.lowest, range.highest);
  if (held != value) fmt::print(stderr, "stored {} out of range, read as {}\n", key, held);
  return held;
}
}  // namespace

// The fallback goes through the same clamp as a stored value, so a default outside its range would
// be changed and reported too.
int load_int(const engine::PrefStore& store, std::string_view key, int fallback, ValueRange<int> range) {
  return held_to(key, store.get_int(key, fallback), range);
}

// Infinities need no special case, as the clamp takes them to the nearer end. A NaN becomes the
// fallback before the comparison, so it leaves no line on stderr.
float load_float(const engine::PrefStore& store, std::string_view key, float fallback, ValueRange<float> range) {
  const float value = store.get_float(key, fallback);
  return held_to(key, std::isnan(value) ? fallback : value, range);
}

void load_player_state(const engine::PrefStore& store, LockFlags& locks) {
  // Any value but 0 or 1 leaves both flags as they are.
  const int repay_locked = store.get_int(keys::is_repay_locked, 1);
  // The sea flag is set as the opposite of the repay flag, not read from its own key. An absent
  // key reads as 1: repaying locked, the sea open.
  if (repay_locked == 0) {
    locks.is_repay_locked = false;
    locks.is_sea_locked = true;
  } else if (repay_locked == 1) {
    locks.is_repay_locked = true;
    locks.is_sea_locked = false;
  }
  Zuraviz::money = load_int(store, keys::money, defaults::money, ranges::amount);
  Zuraviz::debt = load_int(store, keys::debt, defaults::debt, ranges::amount);
  Zuraviz::payed = load_int(store, keys::payed, 0, ranges::amount);
  Zuraviz::interest = load_int(store, keys::interest, 0, ranges::amount);
  Zuraviz::diving_time = load_int(store, keys::diving_time, defaults::diving_time, ranges::amount);
  // The range comes from Zuraviz::limit_day, so that static must hold its value before this load.
  Zuraviz::day = load_int(store, keys::day, 0, ranges::day());
  Zuraviz::level = load_int(store, keys::level, defaults::level, ranges::level);
  Zuraviz::hp = load_float(store, keys::hp, defaults::hp, ranges::hp);
  Zuraviz::moving_speed = load_float(store, keys::moving_speed, defaults::moving_speed, ranges::moving_speed);
  Zuraviz::coin_time = load_int(store, keys::coin_time, defaults::coin_time, ranges::coin_time);
  // Any value but 0 means night, so every int maps to one of the two states and no clamp is
  // needed.
  Zuraviz::todayState = store.get_int(keys::today_state, 0) != 0 ? Zuraviz::TodayState::night : Zuraviz::TodayState::day;
  // Each resource has its own key, and one missing from the store reads as 0 without affecting the
  // others.
  for (int k = 0; k < Zuraviz::kResourceCount; ++k) {
    Zuraviz::sea_item_number[static_cast<std::size_t>(k)] = load_int(store, keys::sea_item_number(k), 0, ranges::amount);
  }
  for (int k = 0; k < Zuraviz::kResourceCount; ++k) {
    Zuraviz::farm_item_number[static_cast<std::size_t>(k)] = load_int(store, keys::farm_item_number(k), 0, ranges::amount);
  }
  for (int s = 0; s < Zuraviz::kItemSlots; ++s) {
    Zuraviz::item_inven[static_cast<std::size_t>(s)] = load_int(store, keys::item_inven_number(s), 0, ranges::amount);
  }
}

void save_player_state(engine::PrefStore& store, const engine::WallClock& clock, const LockFlags& locks) {
  store.set_int(keys::money, Zuraviz::money);
  store.set_int(keys::debt, Zuraviz::debt);
  store.set_int(keys::payed, Zuraviz::payed);
  store.set_int(keys::interest, Zuraviz::interest);
  store.set_int(keys::diving_time, Zuraviz::diving_time);
  store.set_int(keys::day, Zuraviz::day);
  store.set_int(keys::level, Zuraviz::level);
  store.set_float(keys::hp, Zuraviz::hp);
  // The time comes from the clock passed in, not from a static, and load_player_state does not
  // read it back.
  store.set_string(keys::lasttime, clock.now_text());
  store.set_int(keys::today_state, Zuraviz::todayState == Zuraviz::TodayState::night ? 1 : 0);
  store.set_float(keys::moving_speed, Zuraviz::moving_speed);
  store.set_int(keys::coin_time, Zuraviz::coin_time);
  store_repay_locked(store, locks.is_repay_locked);
  store.set_int(keys::is_sea_locked, 0);
  // Like the volumes, the language is written at every save, so a new game's
  // wiping of the store loses it only until the farm is next left.
  store_language_choice(store);
  for (int k = 0; k < Zuraviz::kResourceCount; ++k) {
    store.set_int(keys::sea_item_number(k), Zuraviz::sea_item_number[static_cast<std::size_t>(k)]);
  }
  for (int k = 0; k < Zuraviz::kResourceCount; ++k) {
    store.set_int(keys::farm_item_number(k), Zuraviz::farm_item_number[static_cast<std::size_t>(k)]);
  }
  for (int s = 0; s < Zuraviz::kItemSlots; ++s) {
    store.set_int(keys::item_inven_number(s), Zuraviz::item_inven[static_cast<std::size_t>(s)]);
  }
}

void store_repay_locked(engine::PrefStore& store, bool is_repay_locked) {
  store.set_int(keys::is_repay_locked, is_repay_locked ? 1 : 0);
}

void store_is_new(engine::PrefStore& store, bool is_new) { store.set_int(keys::is_new, is_new ? 1 : 0); }

// The wait also runs when begin_game_over returns early, so a write that is still on its way is
// finished before this returns.
void store_game_over(engine::PrefStore& store) {
  begin_game_over(store);
  store.wait_until_written();
}

// Both conditions are needed to skip the write: with "isNew" already 1 but other changes pending,
// the flush still has to happen.
void begin_game_over(engine::PrefStore& store) {
  // Reached through the farm's curtain, the game is over on disk already (or
  // on its way there): nothing new to write.
  if (store.get_int(keys::is_new, 0) == 1 && !store.has_unflushed_changes()) return;
  // Set before the flush, so that the mark is part of what the flush writes.
  store_is_new(store, true);
  store.flush();
}

}  // namespace game

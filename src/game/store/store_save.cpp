/*
 * Copies the money and item counts between the Zuraviz statics and the preference store. The
 * readers overwrite the statics, so changes not yet written are lost when one runs. The writers
 * set all their values first and flush once at the end.
 */
#include "game/store/store_save.h"

#include "engine/save/pref_store.h"
#include "game/state/Zuraviz.h"
#include "game/state/player_save.h"

namespace game {

namespace {

// `key` turns a resource index into its stored name, which lets one loop serve both inventories.
void read_counts(const engine::PrefStore& store, std::array<int, Zuraviz::kResourceCount>& counts,
                 std::string (*key)(int)) {
  for (int k = 0; k < Zuraviz::kResourceCount; ++k) counts[static_cast<std::size_t>(k)] = load_int(store, key(k), 0, ranges::amount);
}

void write_counts(engine::PrefStore& store, const std::array<int, Zuraviz::kResourceCount>& counts,
                  std::string (*key)(int)) {
  for (int k = 0; k < Zuraviz::kResourceCount; ++k) store.set_int(key(k), counts[static_cast<std::size_t>(k)]);
}

}  // namespace

// Leaves the produce counts in memory untouched, as its counterpart below does with the catch.
void read_money_and_catch(const engine::PrefStore& store) {
  Zuraviz::money = load_int(store, keys::money, kStoreMoneyDefault, ranges::amount);
  read_counts(store, Zuraviz::sea_item_number, keys::sea_item_number);
}

void read_money_and_produce(const engine::PrefStore& store) {
  Zuraviz::money = load_int(store, keys::money, kStoreMoneyDefault, ranges::amount);
  read_counts(store, Zuraviz::farm_item_number, keys::farm_item_number);
}

void write_money_and_catch(engine::PrefStore& store) {
  store.set_int(keys::money, Zuraviz::money);
  write_counts(store, Zuraviz::sea_item_number, keys::sea_item_number);
  store.flush();
}

void write_money_and_produce(engine::PrefStore& store) {
  store.set_int(keys::money, Zuraviz::money);
  write_counts(store, Zuraviz::farm_item_number, keys::farm_item_number);
  store.flush();
}

// Writes both inventories as they stand in memory, so both must have been loaded before; otherwise
// the saved counts are replaced by whatever the arrays hold.
void write_money_and_inventories(engine::PrefStore& store) {
  store.set_int(keys::money, Zuraviz::money);
  write_counts(store, Zuraviz::sea_item_number, keys::sea_item_number);
  write_counts(store, Zuraviz::farm_item_number, keys::farm_item_number);
  store.flush();
}

// Saves the purse and the item slots only; the catch and produce entries keep their stored values.
void write_money_and_consumables(engine::PrefStore& store) {
  store.set_int(keys::money, Zuraviz::money);
  for (int s = 0; s < Zuraviz::kItemSlots; ++s) store.set_int(keys::item_inven_number(s), Zuraviz::item_inven[static_cast<std::size_t>(s)]);
  store.flush();
}

}  // namespace game

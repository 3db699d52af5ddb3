#pragma once

namespace engine {
class PrefStore;
}

namespace game {

/// The store's reads and writes of the player's state. Each page writes what
/// it changed and flushes; the farm load reads it all back. Reads hold money
/// and counts to their ranges as the farm load does.

/// What the store's pages read as money when "Zuraviz_money" is absent. The
/// farm always saves before the store opens, so only a store started on its
/// own meets it.
inline constexpr int kStoreMoneyDefault = 500000;

/// Money and the nine caught counts, from the store's keys into `Zuraviz`.
void read_money_and_catch(const engine::PrefStore& store);
/// Money and the nine produce counts.
void read_money_and_produce(const engine::PrefStore& store);

/// Each writer writes its keys from `Zuraviz` and flushes.
void write_money_and_catch(engine::PrefStore& store);
void write_money_and_produce(engine::PrefStore& store);
/// Money, both inventories (the store hub's save).
void write_money_and_inventories(engine::PrefStore& store);
/// Money and the four consumable counts.
void write_money_and_consumables(engine::PrefStore& store);

}  // namespace game

/*
 * Copies a plot's record to and from the preference store, one integer key per field with flags
 * kept as 0 or 1, through the same keys both ways.
 */
#include "game/farm/plot_save.h"

#include "engine/save/pref_store.h"
#include "game/state/player_save.h"

namespace game {

PlotRecord load_plot(const engine::PrefStore& store, int n) {
  PlotRecord r;
  r.activated = store.get_int(keys::plot(n, plot_keys::is_farm_activated), 0) != 0;
  r.farming = store.get_int(keys::plot(n, plot_keys::isFarming), 0) != 0;
  r.money_on = store.get_int(keys::plot(n, plot_keys::is_money_on), 0) != 0;
  r.opportunity = store.get_int(keys::plot(n, plot_keys::opportunity), 1);
  r.remaining_time = store.get_int(keys::plot(n, plot_keys::remaining_time), 0);
  // Always sets a crop, so saving a loaded record writes the crop key too, even when it is 0.
  r.crop = store.get_int(keys::plot(n, plot_keys::sea_item), 0);
  return r;
}

void save_plot(engine::PrefStore& store, int n, const PlotRecord& record) {
  // Tests presence, not value: a crop of 0 is written, an empty one skips the key.
  if (record.crop) store.set_int(keys::plot(n, plot_keys::sea_item), *record.crop);
  store.set_int(keys::plot(n, plot_keys::is_farm_activated), record.activated ? 1 : 0);
  store.set_int(keys::plot(n, plot_keys::isFarming), record.farming ? 1 : 0);
  store.set_int(keys::plot(n, plot_keys::is_money_on), record.money_on ? 1 : 0);
  store.set_int(keys::plot(n, plot_keys::opportunity), record.opportunity);
  store.set_int(keys::plot(n, plot_keys::remaining_time), record.remaining_time);
}

}  // namespace game

#pragma once

#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/platform/wall_clock.h"
#include "game/farm/UI_manager.h"
#include "game/farm/farm.h"
#include "game/farm/farm_manager.h"
#include "game/state/Zuraviz.h"
#include "game/state/player_save.h"
#include "game/state/sea_item.h"
#include "support/headless_game.h"

namespace plots_test {

/// The farm scene with helpers for its plots.
struct Farm : testing_support::HeadlessGame {
  Farm() { continue_past_tutorial(); }
  game::farm_manager& manager() { return component<game::farm_manager>("farm_manager"); }
  game::farm& plot(int n) { return *manager().farms.at(static_cast<std::size_t>(n)); }
  /// The farm's record of resource `k`, the one growth and harvest use.
  game::sea_item& record(int k) {
    return *game::farm_manager::sea_items.at(static_cast<std::size_t>(k))->get_component<game::sea_item>();
  }
  static bool visible(const engine::Component* c) { return c && c->game_object().active_in_hierarchy(); }

  /// Plants one unit of resource `k` (the only one held) on plot `n`, with a
  /// growth time of `farm_time` seconds, through the planting panel.
  void plant(int n, int k, int farm_time) {
    record(k).farm_time = farm_time;
    game::Zuraviz::sea_item_number[static_cast<std::size_t>(k)] = 1;
    manager().show_farmable_item(n);
    manager().start_farming();
  }
  /// Stores plot `n` as growing resource `k` with `left` seconds to go, saved at `lasttime`.
  void store_growing(int n, int k, int left, const std::string& lasttime) {
    store().set_int(game::keys::plot(n, game::plot_keys::isFarming), 1);
    store().set_int(game::keys::plot(n, game::plot_keys::sea_item), k);
    store().set_int(game::keys::plot(n, game::plot_keys::remaining_time), left);
    store().set_string(game::keys::lasttime, lasttime);
  }
  /// Leaves the farm for an empty scene (the farm's saves run), as a dive or the store would.
  void leave() {
    engine().replace_scene(engine::build_scene(engine(), "elsewhere", nlohmann::json{{"objects", nlohmann::json::array()}}));
  }
  std::string now_text() { return engine().clock().now_text(); }
  int stored(int n, const char* field, int fallback = -99) { return store().get_int(game::keys::plot(n, field), fallback); }
  int plays(const std::string& clip) {
    int c = 0;
    for (const auto& p : audio().play_log()) c += p == clip ? 1 : 0;
    return c;
  }
};

}  // namespace plots_test

/*
 * Spawns the dive's creatures and coins. Creatures reuse fixed spots: an inactive spot is free,
 * and filling one copies a template's record and animation onto it before it is activated. awake
 * checks the spots and templates; start then fills sea_item, deactivates the spots, stocks the
 * zones up to the player's level and starts one routine per stocked zone that keeps adding
 * creatures. A separate routine creates the coins, which update moves and removes. The spawn
 * delays and the coins' fall hold while block_touch is shown.
 */
#include "game/sea/sea_item_manager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/placement.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/save/pref_store.h"
#include "game/state/Zuraviz.h"
#include "game/state/volume_settings.h"

namespace game {

namespace {

using Kind = Zuraviz::sea_item_index;
// The enum's values serve as indexes into sea_item, so their order has to match in_resource_order.
constexpr int kind_index(Kind kind) { return static_cast<int>(kind); }

constexpr double kFirstDelay = 4;
constexpr int kKinds = Zuraviz::kResourceCount;

/// What each zone starts with: three still kinds, two swimming ones, and the
/// sets its extra creature is drawn from (an empty set: that group never).
struct ZoneStart {
  std::array<int, 3> still;
  std::array<int, 2> swimming;
  // kind_from redraws until it hits a member of the set, so a group that can be chosen needs at
  // least one entry here.
  std::vector<int> extra_still;
  std::vector<int> extra_swimming;
};
const ZoneStart& zone_start(int sea_num) {
  static const ZoneStart kZones[] = {
      {{kind_index(Kind::shell), kind_index(Kind::seaweed), kind_index(Kind::starfish)},
       {kind_index(Kind::shrimp), kind_index(Kind::jellyfish)},
       {kind_index(Kind::shell), kind_index(Kind::seaweed), kind_index(Kind::starfish)},
       {kind_index(Kind::shrimp), kind_index(Kind::jellyfish)}},
      {{kind_index(Kind::shell), kind_index(Kind::seaweed), kind_index(Kind::crab)},
       {kind_index(Kind::shrimp), kind_index(Kind::octopus)},
       {kind_index(Kind::shell), kind_index(Kind::seaweed), kind_index(Kind::crab)},
       {kind_index(Kind::shrimp), kind_index(Kind::octopus)}},
      {{kind_index(Kind::shell), kind_index(Kind::seaweed), kind_index(Kind::abalone)},
       {kind_index(Kind::turtle), kind_index(Kind::shrimp)},
       {kind_index(Kind::shell), kind_index(Kind::seaweed), kind_index(Kind::abalone)},
       {}},
  };
  // Clamping keeps the index inside the table: 0 reads zone 1's plan, 5 reads zone 3's.
  return kZones[std::clamp(sea_num, 1, 3) - 1];
}

const char* group_name(std::size_t group) { return group == 0 ? "still kinds" : "swimming kinds"; }

}  // namespace

void sea_item_manager::describe(engine::TypeBuilder<sea_item_manager>& t) {
  describe_templates(t);
  t.field("sea1_spot", &sea_item_manager::sea1_spot)
      .field("sea2_spot", &sea_item_manager::sea2_spot)
      .field("sea3_spot", &sea_item_manager::sea3_spot)
      .field("block_touch", &sea_item_manager::block_touch)
      .field("item_create", &sea_item_manager::item_create)
      .field("coin_spot", &sea_item_manager::coin_spot)
      .field("coin_gold", &sea_item_manager::coin_gold)
      .field("coin_silver", &sea_item_manager::coin_silver)
      .field("coin_bronze", &sea_item_manager::coin_bronze)
      .field("coin_clone", &sea_item_manager::coin_clone)
      .op("create_initial", &sea_item_manager::create_initial)
      .op("create_plus_item", &sea_item_manager::create_plus_item)
      .op("creat_coin", &sea_item_manager::creat_coin);
}

bool sea_item_manager::paused() const { return engine::is_shown(block_touch); }

std::array<array_spot, 2>& sea_item_manager::zone(int sea_num) {
  if (sea_num == 1) return sea1_spot;
  if (sea_num == 2) return sea2_spot;
  return sea3_spot;
}

namespace {
bool is_zone(int sea_num) { return sea_num >= 1 && sea_num <= 3; }
}  // namespace

void sea_item_manager::awake() {
  const std::string where = "scene '" + scene().name() + "', object '" + game_object().path() + "', sea_item_manager";
  for (int z = 1; z <= 3; ++z) {
    for (std::size_t g = 0; g < 2; ++g) {
      const auto& spots = zone(z)[g].spot;
      // A still group needs 4 spots: three for the distinct draws and one left inactive for
      // free_spot to find. Zone 3's swimming group gets by with 2, because its extra creature
      // never goes there.
      const int need = kMinSpots[static_cast<std::size_t>(z - 1)][g];
      if (static_cast<int>(spots.size()) < need) {
        throw engine::SceneError(where + ": zone " + std::to_string(z) + " group " + std::to_string(g) + " (" +
                                 group_name(g) + ") holds " + std::to_string(spots.size()) +
                                 " spawn spots; the dive needs at least " + std::to_string(need));
      }
      for (const engine::GameObject* s : spots) {
        // place writes through the spot's record without checking it, so a spot lacking one has to
        // be refused here.
        if (!s || !s->get_component<game::sea_item>()) {
          throw engine::SceneError(where + ": zone " + std::to_string(z) + " group " + std::to_string(g) +
                                   " lists a spawn spot without a sea_item record");
        }
      }
    }
  }
  // what_to_create and place read the templates unchecked, so a gap must stop the scene before
  // start runs.
  for (const game::sea_item* t : in_resource_order()) {
    if (!t) throw engine::SceneError(where + ": a creature template is missing");
  }
}

void sea_item_manager::start() {
  set_volume(stored_volumes(engine().prefs()).effects, {item_create});
  start_routine(create_coins());
  sea_item = in_resource_order();
  // Inactive means free, so the spots of all three zones are cleared before the first creature is
  // placed.
  for (int z = 1; z <= 3; ++z) {
    for (auto& group : zone(z)) {
      for (engine::GameObject* spot : group.spot) spot->set_active(false);
    }
  }
  level = Zuraviz::level;
  // Outside 1 to 3 no creatures appear, but the coin routine started above still runs.
  if (level < 1 || level > 3) return;
  for (int z = 1; z <= level; ++z) create_initial(z);
  // At level 2, zones 1 and 2 each get a routine of their own. Both receive the dive's level,
  // which sets the pace, and their own zone number, which sets the weights.
  for (int z = 1; z <= level; ++z) start_routine(create_plus(level, z));
}

std::vector<int> sea_item_manager::get_random(int length, int min, int max) {
  // Asking for more distinct numbers than the range holds would never end.
  if (length > max - min) {
    throw std::logic_error("get_random: " + std::to_string(length) + " distinct numbers from [" + std::to_string(min) +
                           ", " + std::to_string(max) + ")");
  }
  // A repeated number is drawn again: for length 3 from [0, 4), the draws 2, 2, 0, 3 give {2, 0,
  // 3}.
  std::vector<int> drawn;
  while (static_cast<int>(drawn.size()) < length) {
    int n = engine().random().range(min, max);
    while (std::find(drawn.begin(), drawn.end(), n) != drawn.end()) n = engine().random().range(min, max);
    drawn.push_back(n);
  }
  return drawn;
}

// Copies a template's values into the spot's own record, leaving the template untouched, and does
// nothing when an index is out of range. It relies on start having filled sea_item, and it leaves
// the spot inactive, so show has to follow.
void sea_item_manager::place(int sea_num, int moving_idx, int spot_idx, int item_idx) {
  if (!is_zone(sea_num) || moving_idx < 0 || moving_idx > 1 || item_idx < 0 || item_idx >= kKinds) return;
  auto& spots = zone(sea_num)[static_cast<std::size_t>(moving_idx)].spot;
  if (spot_idx < 0 || static_cast<std::size_t>(spot_idx) >= spots.size()) return;
  engine::GameObject* spot = spots[static_cast<std::size_t>(spot_idx)];
  const game::sea_item* from = sea_item[static_cast<std::size_t>(item_idx)];
  auto* to = spot->get_component<game::sea_item>();
  to->item_name = from->item_name;
  to->sea1_prob = from->sea1_prob;
  to->sea2_prob = from->sea2_prob;
  to->sea3_prob = from->sea3_prob;
  to->moving = from->moving;
  to->difficulty = from->difficulty;
  if (auto* anim = spot->get_component<engine::Animator>()) anim->set_controller(from->anim);
}

void sea_item_manager::get_values_sea1(int moving_idx, int spot_idx, int item_idx) { place(1, moving_idx, spot_idx, item_idx); }
void sea_item_manager::get_values_sea2(int moving_idx, int spot_idx, int item_idx) { place(2, moving_idx, spot_idx, item_idx); }
void sea_item_manager::get_values_sea3(int moving_idx, int spot_idx, int item_idx) { place(3, moving_idx, spot_idx, item_idx); }

// Activating the spot also marks it as taken. The indexes are not checked here; callers pass ones
// drawn from the same group's spots.
void sea_item_manager::show(int sea_num, int moving_idx, int spot_idx) {
  zone(sea_num)[static_cast<std::size_t>(moving_idx)].spot[static_cast<std::size_t>(spot_idx)]->set_active(true);
}

// Redraws until it meets an inactive spot, so it never returns when the group is full. awake's
// minimum guarantees one for the stocking in start, and create_plus_item checks before calling.
int sea_item_manager::free_spot(int sea_num, int moving_idx) {
  const auto& spots = zone(sea_num)[static_cast<std::size_t>(moving_idx)].spot;
  int i = engine().random().range(0, static_cast<int>(spots.size()));
  while (spots[static_cast<std::size_t>(i)]->active_self()) i = engine().random().range(0, static_cast<int>(spots.size()));
  return i;
}

// Draws from all kinds and rejects those outside the set. An empty set would loop forever, which
// is why create_initial keeps to group 0 when extra_swimming is empty.
int sea_item_manager::kind_from(const std::vector<int>& kinds) {
  int kind = engine().random().range(0, kKinds);
  while (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kind = engine().random().range(0, kKinds);
  return kind;
}

void sea_item_manager::create_initial(int sea_num) {
  if (!is_zone(sea_num)) return;
  const auto& groups = zone(sea_num);
  const ZoneStart& plan = zone_start(sea_num);
  // Distinct indexes keep the three creatures from overwriting one another. arr is reused for the
  // swimming group, so the still spots must be filled before the next draw.
  arr = get_random(3, 0, static_cast<int>(groups[0].spot.size()));
  for (std::size_t i = 0; i < plan.still.size(); ++i) {
    place(sea_num, 0, arr[i], plan.still[i]);
    show(sea_num, 0, arr[i]);
  }
  arr = get_random(2, 0, static_cast<int>(groups[1].spot.size()));
  for (std::size_t i = 0; i < plan.swimming.size(); ++i) {
    place(sea_num, 1, arr[i], plan.swimming[i]);
    show(sea_num, 1, arr[i]);
  }
  // Zone 3's extra creature always stays put; the others toss for it.
  const int group = plan.extra_swimming.size() == 0 ? 0 : engine().random().range(0, 2);
  // Runs after the fixed kinds are shown, so their spots already count as taken.
  const int spot = free_spot(sea_num, group);
  place(sea_num, group, spot, kind_from(group == 1 ? plan.extra_swimming : plan.extra_still));
  show(sea_num, group, spot);
}

// Walks the zone's weights, taking each one off the draw until the rest fits. With weights 0.5 and
// 0.3 first, a draw of 0.6 fails the first, leaves 0.1 and picks index 1. A weight of 0 is never
// picked.
int sea_item_manager::what_to_create(int sea_num) {
  float r = engine().random().range(0.0f, 1.0f);
  for (int i = 0; i < kKinds; ++i) {
    const game::sea_item* t = sea_item[static_cast<std::size_t>(i)];
    const float weight = sea_num == 1 ? t->sea1_prob : sea_num == 2 ? t->sea2_prob : t->sea3_prob;
    if (r < weight) return i;
    r -= weight;
  }
  // Reached when the weights add up to no more than the draw, through rounding or a sum below 1.
  return kind_index(Kind::turtle);
}

void sea_item_manager::create_plus_item(int sea_num) {
  if (!is_zone(sea_num)) return;
  const int kind = what_to_create(sea_num);
  // The kind is drawn before the group is known, so the weights alone decide it, however full
  // either group is.
  const int group = sea_item[static_cast<std::size_t>(kind)]->moving ? 1 : 0;
  const auto& spots = zone(sea_num)[static_cast<std::size_t>(group)].spot;
  list.clear();
  for (std::size_t i = 0; i < spots.size(); ++i) {
    if (!spots[i]->active_self()) list.push_back(static_cast<int>(i));
  }
  // With the group full this turn passes silently, with no other kind tried; going on would trap
  // free_spot in its loop.
  if (list.empty()) return;
  const int spot = free_spot(sea_num, group);
  place(sea_num, group, spot, kind);
  show(sea_num, group, spot);
  if (item_create) item_create->play_once();
}

engine::Routine sea_item_manager::create_plus(int lvl, int sea_num) {
  co_await engine::wait_until([this] { return !paused(); });
  co_await wait(static_cast<float>(kFirstDelay));
  for (;;) {
    create_plus_item(sea_num);
    // Level 1 waits 2 to 4 seconds, level 3 waits 4 to 6, in every zone alike. The zones' routines
    // share delay_time, but each hands its value to wait at once.
    delay_time = engine().random().range(static_cast<float>(lvl + 1), static_cast<float>(lvl + 3));
    co_await wait(delay_time);
  }
}

engine::Routine sea_item_manager::create_coins() {
  co_await engine::wait_until([this] { return !paused(); });
  co_await wait(static_cast<float>(kFirstDelay));
  // Each slot is filled once, so the routine ends after coin_clone.size() coins and a collected
  // coin is not replaced.
  for (std::size_t k = 0; k < coin_clone.size(); ++k) {
    creat_coin(static_cast<int>(k));
    // Read anew for each coin, so a changed Zuraviz::coin_time applies from the next gap.
    coin_time = static_cast<float>(Zuraviz::coin_time);
    co_await wait(coin_time);
  }
}

engine::Routine sea_item_manager::wait(float delay) {
  return engine::wait_unpaused(delay, [this] { return paused(); });
}

void sea_item_manager::creat_coin(int clone_idx) {
  if (coin_spot.empty() || clone_idx < 0 || static_cast<std::size_t>(clone_idx) >= coin_clone.size()) return;
  const engine::GameObject* from = coin_spot[static_cast<std::size_t>(engine().random().range(0, static_cast<int>(coin_spot.size())))];
  const std::array<engine::GameObject*, 3> kinds{coin_gold, coin_silver, coin_bronze};
  engine::GameObject* original = kinds[static_cast<std::size_t>(engine().random().range(0, 3))];
  // An unset spot or template costs this coin: the slot is left as it was and create_coins moves
  // on to the next.
  if (!from || !original) return;
  engine::GameObject* copy = scene().instantiate(*original, nullptr);
  // The copy is created without a parent, so it takes the spot's position in world coordinates.
  engine::set_world_position(*copy, engine::world_position(*from));
  copy->transform().rotation = 0;
  copy->set_active(true);
  // From here update finds the coin in its slot, lets it fall and removes it at the floor.
  coin_clone[static_cast<std::size_t>(clone_idx)] = copy;
}

void sea_item_manager::update(float) {
  // A collected coin destroys itself; the engine then clears its entry.
  if (!paused()) {
    for (engine::GameObject* coin : coin_clone) {
      if (coin) engine::translate_self(*coin, {0, -kCoinFall});
    }
  }
  // This check runs during a pause too. Clearing the slot keeps later frames from using a coin
  // that has been destroyed.
  for (auto& coin : coin_clone) {
    if (coin && engine::world_position(*coin).y < kCoinFloor) {
      scene().destroy(coin);
      coin = nullptr;
    }
  }
}

}  // namespace game

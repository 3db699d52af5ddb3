#pragma once

#include <array>
#include <vector>

#include "engine/audio/sound_source.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/ui/image.h"
#include "game/sea/array_spot.h"
#include "game/sea/creature_templates.h"
#include "game/state/sea_item.h"

namespace game {

/// Fills the reachable depth zones with creatures when the dive starts, adds
/// one to each zone every few seconds of dive time by the zones' weights, and
/// drops coins from the coin spots. Each zone has two groups of spawn spots:
/// 0 for the kinds that stay put, 1 for the swimming kinds.
class sea_item_manager : public engine::Component, public creature_templates {
 public:
  /// Spots a zone must hold for the first creatures and their extra one:
  /// zones 1 and 2 four still and three swimming, zone 3 four and two.
  static constexpr std::array<std::array<int, 2>, 3> kMinSpots{{{4, 3}, {4, 3}, {4, 2}}};
  /// Coins below this height are gone.
  static constexpr float kCoinFloor = -400;
  /// Coins fall this far per frame.
  static constexpr float kCoinFall = 3;

  std::array<array_spot, 2> sea1_spot;
  std::array<array_spot, 2> sea2_spot;
  std::array<array_spot, 2> sea3_spot;
  int level = 0;
  std::vector<int> arr;
  std::vector<int> list;
  float delay_time = 0;
  engine::Image* block_touch = nullptr;
  engine::SoundSource* item_create = nullptr;
  std::vector<engine::GameObject*> coin_spot;
  engine::GameObject* coin_gold = nullptr;
  engine::GameObject* coin_silver = nullptr;
  engine::GameObject* coin_bronze = nullptr;
  /// The coins of this dive by creation order; its length is the dive's coin capacity.
  std::vector<engine::GameObject*> coin_clone;
  float coin_time = 0;

  static void describe(engine::TypeBuilder<sea_item_manager>& t);
  /// Refuses a scene whose zones hold too few spots (the draws would never end).
  void awake() override;
  void start() override;
  void update(float dt) override;

  void create_initial(int sea_num);
  void create_plus_item(int sea_num);
  int what_to_create(int sea_num);
  /// `length` distinct integers drawn from [min, max).
  std::vector<int> get_random(int length, int min, int max);
  void get_values_sea1(int moving_idx, int spot_idx, int item_idx);
  void get_values_sea2(int moving_idx, int spot_idx, int item_idx);
  void get_values_sea3(int moving_idx, int spot_idx, int item_idx);
  void creat_coin(int clone_idx);

 private:
  engine::Routine create_plus(int level, int sea_num);
  engine::Routine create_coins();
  engine::Routine wait(float delay);
  bool paused() const;
  /// Zone 1, 2, or 3 for any other number.
  std::array<array_spot, 2>& zone(int sea_num);
  void place(int sea_num, int moving_idx, int spot_idx, int item_idx);
  void show(int sea_num, int moving_idx, int spot_idx);
  int free_spot(int sea_num, int moving_idx);
  int kind_from(const std::vector<int>& kinds);
};

}  // namespace game

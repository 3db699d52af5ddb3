#pragma once

#include <array>

#include "engine/core/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

/// The player's state, shared by every scene for the whole process, and the
/// stamina display (number and heart) that farm scenes carry.
class Zuraviz : public engine::Component {
 public:
  enum class TodayState { day = 0, night = 1 };
  /// Caught resources and farmed produce share one numbering.
  enum class sea_item_index { shell, seaweed, starfish, shrimp, jellyfish, crab, octopus, abalone, turtle };
  enum class farm_item_index { shell, seaweed, starfish, shrimp, jellyfish, crab, octopus, abalone, turtle };
  static constexpr int kResourceCount = 9;
  /// Slots of `item_inven`.
  enum ItemSlot { net = 0, boost = 1, double_item = 2, stamina_item = 3 };
  static constexpr int kItemSlots = 4;

  static inline int money = 0;
  static inline int debt = 0;
  static inline int diving_time = 0;
  static inline int day = 0;
  static inline int level = 0;
  static inline int payed = 0;
  static inline int interest = 0;
  static inline int coin_time = 0;
  static inline int limit_day = 30;
  static inline float hp = 0;
  static inline float moving_speed = 0;
  static inline TodayState todayState = TodayState::day;
  static inline std::array<int, kResourceCount> sea_item_number{};
  static inline std::array<int, kResourceCount> farm_item_number{};
  static inline std::array<int, kItemSlots> item_inven{};

  /// Back to the values before any load (program start), for tests.
  static void reset_statics();

  // The stamina display.
  engine::Text* hp_text = nullptr;
  engine::Image* hp_bg = nullptr;
  engine::Sprite hp100{"heart100"}, hp80{"heart80"}, hp60{"heart60"}, hp40{"heart40"}, hp20{"heart20"}, hp0{"heart0"};

  static void describe(engine::TypeBuilder<Zuraviz>& t);
  void start() override;
  void update(float dt) override;

  /// The heart for stamina `h`, from full to empty in steps of 20.
  const engine::Sprite& heart_for(float h) const;
};

}  // namespace game

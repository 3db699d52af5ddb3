#pragma once

#include <array>

namespace game {

/// The three pieces of the diver's equipment and what each level does. The
/// effects are fixed values, not steps: reaching a level sets its value.
enum class Equipment { suit = 0, goggle = 1, flipper = 2 };
inline constexpr int kEquipmentPieces = 3;
inline constexpr int kEquipmentLevels = 3;
inline constexpr int kTopEquipmentLevel = kEquipmentLevels - 1;

/// `Zuraviz::level`, the depth the diver may reach, at suit levels 0 to 2.
inline constexpr std::array<int, kEquipmentLevels> kSuitDepth{1, 2, 3};
/// `Zuraviz::coin_time`, seconds between falling coins, at goggle levels 0 to 2.
inline constexpr std::array<int, kEquipmentLevels> kGoggleCoinTime{12, 10, 8};
/// `Zuraviz::moving_speed` at flipper levels 0 to 2.
inline constexpr std::array<float, kEquipmentLevels> kFlipperSpeed{7.0f, 8.4f, 9.8f};

/// Sets the player's value that `piece` changes to its value at `level`
/// (a level outside 0 to 2 changes nothing).
void apply_equipment_level(Equipment piece, int level);

/// A stored level held to 0 to 2, so a hand-edited key cannot index past the ladder.
int clamp_equipment_level(int level);

}  // namespace game

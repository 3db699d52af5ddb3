#pragma once

#include <array>
#include <string>

namespace bots {

/// The nine resources in the game's order; the scenes name their rows,
/// entries and slots after them ("entry_shell", "catch_crab" ...).
inline constexpr int kKinds = 9;
inline constexpr std::array<const char*, kKinds> kKindNames = {"shell",     "seaweed", "starfish", "shrimp", "jellyfish",
                                                                "crab",      "octopus", "abalone",  "turtle"};

/// The four consumables by their slot, as the store names their rows ("item_net" ...).
inline constexpr int kItems = 4;
enum Item { net = 0, boost = 1, double_catch = 2, stamina = 3 };
inline constexpr std::array<const char*, kItems> kItemNames = {"net", "boost", "double", "stamina"};

/// The three pieces of equipment, as the store's equipment page names them.
inline constexpr int kPieces = 3;
enum Piece { suit = 0, goggle = 1, flipper = 2 };
inline constexpr std::array<const char*, kPieces> kPieceNames = {"suit", "goggle", "flipper"};

/// The farm's eight plots are "farm0" to "farm7".
inline constexpr int kPlots = 8;
inline std::string plot_name(int plot) { return "farm" + std::to_string(plot); }

}  // namespace bots

#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/state/Zuraviz.h"

namespace game {

/// Everything a daily quest's condition can look at, read once per frame.
struct QuestInputs {
  std::array<int, Zuraviz::kResourceCount> caught{};
  std::array<int, Zuraviz::kResourceCount> farmed{};
  int flipper_level = 0;
  int goggle_level = 0;
  int open_plots = 0;
  /// The six counters other scenes keep ("quest3", "quest5", ...), by their key's number.
  int quest3 = 0, quest5 = 0, quest11 = 0, quest12 = 0, quest21 = 0, quest24 = 0;

  bool operator==(const QuestInputs&) const = default;
};

/// One number a quest counts or shows.
struct Quantity {
  enum class Kind { caught, farmed, flipper_level, goggle_level, open_plots, counter, kinds_caught };
  Kind kind = Kind::caught;
  /// The resource index for caught and farmed; the counter key's number ("quest5" is 5) for counter.
  int index = 0;
};

/// The quest is done while every need holds.
struct Need {
  Quantity what;
  int target = 0;
  /// The betting and remittance counters must equal their target; everything else reaches it.
  bool exactly = false;
};

/// What a claim adds.
struct QuestReward {
  enum class Kind { money, net, boost, double_item, stamina_item };
  Kind kind = Kind::money;
  int amount = 0;
  /// The reward display: "money", or the item picture's name.
  const char* display() const;
  /// The number the display shows: the money paid, 0 for items.
  int display_value() const { return kind == Kind::money ? amount : 0; }
};

/// One row of the daily quest table (row i is handed out on day i + 1).
struct DailyRule {
  /// The progress line, with {0}, {1}, ... for `shown`.
  const char* todo_format = "";
  std::vector<Quantity> shown;
  /// Shown values are raised by this much (the equipment rows show levels 1 to 3).
  int shown_offset = 0;
  std::vector<Need> needs;
  /// Rows whose condition, once met, is never taken back by a failing check.
  bool keeps_done = false;
  /// The counter key the claim deletes, or null.
  const char* deleted_counter = nullptr;
  QuestReward reward;
};

/// The 29 rows; `row` outside 0..28 gives null.
const DailyRule* daily_rule(int row);

/// The number of resource kinds of which at least one caught unit is held.
int kinds_caught(const QuestInputs& in);
int value_of(const Quantity& q, const QuestInputs& in);
/// The row's progress line with its placeholders filled in plain decimal.
std::string todo_line(const DailyRule& rule, const QuestInputs& in);
bool condition_holds(const DailyRule& rule, const QuestInputs& in);

/// One inventory the claim takes from: the resources the condition counted.
struct Delivery {
  bool farmed = false;
  int index = 0;
  int amount = 0;
};
std::vector<Delivery> deliveries(const DailyRule& rule);
/// True when the inventories hold every delivery in full, so taking it leaves no count below zero.
bool delivery_covered(const DailyRule& rule, const QuestInputs& in);

}  // namespace game

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "game/quest/daily_quest_table.h"

namespace game {

class quest_manager;

/// The daily quests while the farm runs: hands out the day's quest after a
/// remittance, rewrites every progress line and done state each frame, and
/// takes the delivery and pays the reward of a claimed quest.
class daily_quest_manager : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<daily_quest_manager>& t);
  void update(float dt) override;

  /// Hands out the quest of the current day (days 1 to 29) and shows it in the quest box.
  void give_daily_quest();
  /// Rewrites the progress line of every daily quest.
  void todo_update();
  /// Done (2) while the condition holds; otherwise back to open (1), a new quest (0) staying new.
  void daily_quest_check(int idx);
  /// The number of resource kinds of which at least one caught unit is held.
  int cnt_item_type() const;
  /// Takes the delivery and pays the reward of quest `idx`, then starts the
  /// reward display. Does nothing for an index outside 0..28 or when the
  /// inventories no longer hold the delivery, so no count goes below zero.
  void quest_reward(int idx);
  /// True when quest `idx` exists and its delivery is held in full.
  bool claimable(int idx) const;

  /// What the conditions read now: inventories, equipment, open plots, counters.
  QuestInputs inputs() const;

 private:
  quest_manager* board() const;
  void check(int idx, const QuestInputs& in);

  /// The progress lines as last written, and the inputs they were written
  /// from: a line is formatted again only when those inputs change or
  /// something else rewrote it (formatting them all was most of a farm frame).
  std::vector<std::string> lines_;
  std::optional<QuestInputs> lines_for_;
};

}  // namespace game

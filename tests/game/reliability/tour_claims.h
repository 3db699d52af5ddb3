#pragma once

// The tour's daily quests: the day's quest was handed out by the first farm
// frame; every quest whose condition holds now (the day's delivery, the gold
// and betting counters at whatever the store held, the big remittance) is
// claimed on the board by taps, as a player claims it. Each claim takes its
// delivery without a count going below zero, pays without wrapping, and
// deletes its counter.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/scene_drawer.h"
#include "game/quest/daily_quest_table.h"
#include "game/quest/quest_board_list.h"
#include "game/quest/quest_Data.h"
#include "game/quest/quest_manager.h"
#include "game/quest/tutorial_quest.h"
#include "season_tour.h"

namespace sweep {

namespace claim_detail {
/// The board opens a tenth of a second after its icon, then pops in five frames.
constexpr double kPanelSeconds = 0.3;
constexpr double kRewardSeconds = 1.0;
constexpr double kRewardStep = 0.35;
}  // namespace claim_detail

inline void Tour::quest_claims() {
  using namespace claim_detail;
  if (scene() != "farm") return;
  // What the tutorial or the day's quest box has open steps aside, as the player's taps close it.
  game_.component<game::tutorial_quest>("tutorial_quest").Initialize();
  auto& board = game_.component<game::quest_manager>("quest_manager");
  board.quest_box_close();
  board.quest_box_close();
  game_.frames(1);
  game_.component<game::tutorial_quest>("tutorial_quest").quest_ui_open();
  step_coarse(kPanelSeconds);
  const auto& list = game::quest_Data::daily_quest_list;
  for (std::size_t row = 0; row < list.size() && !::testing::Test::HasFatalFailure(); ++row) {
    if (list[row].state == 2) claim(static_cast<int>(row));
  }
}

inline void Tour::claim(int row) {
  using namespace claim_detail;
  SCOPED_TRACE("daily quest " + std::to_string(row));
  auto& board = game_.component<game::quest_manager>("quest_manager");
  auto tap = [this](const engine::GameObject& o) {
    const engine::Vec2 p = engine::SceneDrawer::frame_position_of(o);
    game_.engine().input().push_pointer(engine::Input::PointerEvent::Kind::down, p);
    game_.frames(1);
    game_.engine().input().push_pointer(engine::Input::PointerEvent::Kind::up, p);
    game_.frames(1);
  };
  // The entry's page, as the player turns to it.
  auto& pages = *board.content_parent->get_component<game::quest_board_list>();
  const auto entries = pages.entries();
  const std::string name = std::to_string(row);
  const auto at = std::find_if(entries.begin(), entries.end(), [&](const engine::GameObject* e) { return e->name() == name; });
  ASSERT_NE(at, entries.end()) << "the board shows no entry for a done quest";
  pages.show_entry(static_cast<int>(at - entries.begin()));
  game_.frames(1);
  const engine::GameObject* entry = *at;
  ASSERT_TRUE(entry->find("touch"));
  tap(*entry->find("touch"));
  ASSERT_TRUE(board.reward_active && board.reward_active->game_object().active_in_hierarchy()) << "no claim offered";

  const auto caught = Zuraviz::sea_item_number, farmed = Zuraviz::farm_item_number;
  const auto items = Zuraviz::item_inven;
  const long long money = Zuraviz::money;
  tap(board.reward_active->game_object());
  EXPECT_EQ(game::quest_Data::daily_quest_list.at(static_cast<std::size_t>(row)).state, -1) << "not claimed";
  played_.claimed.push_back(row);

  const game::DailyRule& rule = *game::daily_rule(row);
  auto expect_taken = [](const auto& before, const auto& now, int k, int amount) {
    const auto i = static_cast<std::size_t>(k);
    EXPECT_EQ(now[i], before[i] - amount) << "resource " << k;
  };
  for (const game::Delivery& d : game::deliveries(rule)) {
    played_.delivery = true;
    if (d.farmed) {
      expect_taken(farmed, Zuraviz::farm_item_number, d.index, d.amount);
    } else {
      expect_taken(caught, Zuraviz::sea_item_number, d.index, d.amount);
    }
  }
  const game::QuestReward& r = rule.reward;
  auto topped = [&](long long before) { return static_cast<int>(std::min<long long>(INT_MAX, before + r.amount)); };
  using Kind = game::QuestReward::Kind;
  const int slot = r.kind == Kind::net ? Zuraviz::net
                   : r.kind == Kind::boost ? Zuraviz::boost
                   : r.kind == Kind::double_item ? Zuraviz::double_item
                   : Zuraviz::stamina_item;
  if (r.kind == Kind::money) {
    EXPECT_EQ(Zuraviz::money, topped(money));
  } else {
    EXPECT_EQ(Zuraviz::item_inven[static_cast<std::size_t>(slot)], topped(items[static_cast<std::size_t>(slot)]));
  }
  if (rule.deleted_counter) {
    EXPECT_FALSE(store().has_key(rule.deleted_counter)) << rule.deleted_counter;
  }
  // The reward display rises for a third of a second and lingers 0.3 s, then the board drops the entry.
  step_coarse(kRewardSeconds, kRewardStep);
  EXPECT_EQ(board.content_parent->find(std::to_string(row)), nullptr) << "the claimed quest stays on the board";
}

}  // namespace sweep

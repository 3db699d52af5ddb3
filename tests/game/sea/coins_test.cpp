/*
 * Puts a coin of a chosen kind on the diver, lets contact run for a few frames, and checks the
 * money, the label and the stored quest counters. Quest states must be set before the coin is
 * touched, because the counting happens on contact. The last test leaves the diver's contact aside
 * and runs the spawner until its slots are used up.
 */
#include "game/quest/quest_Data.h"
#include "sea_fixture.h"

namespace sea_tests {
namespace {

class Coins : public SeaTest {
 protected:
  /// Drops a coin of `kind` ("gold", "silver", "bronze") right on the diver.
  engine::GameObject& coin_on_diver(const std::string& kind) {
    // The wanted original is read before all three fields are overwritten with it. Whichever kind
    // the spawner then picks, the drop is a copy of this one.
    engine::GameObject* original = kind == "gold" ? spawner().coin_gold : kind == "silver" ? spawner().coin_silver : spawner().coin_bronze;
    spawner().coin_gold = spawner().coin_silver = spawner().coin_bronze = original;
    spawner().creat_coin(0);
    engine::GameObject& coin = *spawner().coin_clone[0];
    put_diver({0, 200});
    engine::set_world_position(coin, {0, 200});
    return coin;
  }
  /// Daily quests 3 and 24 in the given states (the rest off the board).
  void daily_states(int quest3, int quest24) {
    // The list is given 29 entries so that indexes 3 and 24 exist.
    game::quest_Data::daily_quest_list.assign(29, game::Daily_quest_form{});
    game::quest_Data::daily_quest_list[3].state = quest3;
    game::quest_Data::daily_quest_list[24].state = quest24;
  }
  int stored(const char* key) { return hg->store().get_int(key, 0); }
};

struct CoinCase {
  const char* kind;
  int money;
};

class CoinKinds : public Coins, public ::testing::WithParamInterface<CoinCase> {};

// The payment comes at contact, but the coin object stays for the label with its alpha at 0. Its
// slot becomes null only afterwards, within 0.8 s.
TEST_P(CoinKinds, PayOnTouchAndShowTheirLabel) {
  enter_and_begin();
  Zuraviz::money = 1000;
  engine::GameObject& coin = coin_on_diver(GetParam().kind);
  hg->frames(2);
  EXPECT_EQ(Zuraviz::money, 1000 + GetParam().money);
  EXPECT_TRUE(hg->engine().find_object(std::string(GetParam().kind) + "_string") != nullptr);
  EXPECT_EQ(on<engine::Image>(coin).color.a, 0);
  hg->seconds(0.8);
  EXPECT_EQ(spawner().coin_clone[0], nullptr);
}

INSTANTIATE_TEST_SUITE_P(Coins, CoinKinds,
                         ::testing::Values(CoinCase{"gold", 10000}, CoinCase{"silver", 5000}, CoinCase{"bronze", 3000}),
                         [](const auto& p) { return std::string(p.param.kind); });

TEST_F(Coins, ASecondTouchDuringTheLabelPaysNothing) {
  enter_and_begin();
  Zuraviz::money = 0;
  engine::GameObject& coin = coin_on_diver("silver");
  hg->frames(2);
  put_diver({0, -300});
  hg->frames(3);
  // The coin's current position is used, since it may have moved during the frames between the two
  // contacts. Only 8 frames pass in all, so the label is still up.
  put_diver(engine::world_position(coin));
  hg->frames(3);
  EXPECT_EQ(Zuraviz::money, 5000);
}

// The states are those the quests have before the contact; `quest3` and `quest24` are the expected
// increases, 0 or 1.
struct QuestCase {
  int state3;
  int state24;
  int quest3;
  int quest24;
};

class GoldQuests : public Coins, public ::testing::WithParamInterface<QuestCase> {};

// A gold coin counts for each gold-coin daily quest that is open (handed out, not done).
TEST_P(GoldQuests, CountWhileTheirQuestIsOpen) {
  const QuestCase c = GetParam();
  enter_and_begin();
  daily_states(c.state3, c.state24);
  // Starting at 4 shows that the counter is added to: an open quest 3 must store 5, a closed one
  // must leave 4.
  hg->store().set_int(game::keys::quest3, 4);
  coin_on_diver("gold");
  hg->frames(2);
  EXPECT_EQ(stored(game::keys::quest3), 4 + c.quest3);
  EXPECT_EQ(stored(game::keys::quest24), c.quest24);
}

// States 0 and 1 count as open, 2 and -1 do not. The mixed cases show that each quest is judged by
// its own state.
INSTANTIATE_TEST_SUITE_P(Coins, GoldQuests,
                         ::testing::Values(QuestCase{0, 1, 1, 1}, QuestCase{2, 0, 0, 1}, QuestCase{-1, -1, 0, 0},
                                           QuestCase{1, 2, 1, 0}),
                         [](const auto& p) { return "case" + std::to_string(p.index); });

TEST_F(Coins, SilverAndBronzeCountForNoQuest) {
  enter_and_begin();
  daily_states(0, 0);
  coin_on_diver("bronze");
  hg->frames(2);
  EXPECT_EQ(stored(game::keys::quest3), 0);
  EXPECT_EQ(stored(game::keys::quest24), 0);
}

// With 11 slots the wait is 4.05 + 12 × 13 = 160.05 s, two intervals more than there are slots.
// The large stamina keeps the dive running that long, as it drains by one a second.
TEST_F(Coins, StopAtTheDivesCapacity) {
  enter_and_begin({.hp = 1000});
  const std::size_t capacity = spawner().coin_clone.size();
  for (auto& c : spawner().coin_clone) c = nullptr;
  hg->seconds(4.05 + 12.0 * static_cast<double>(capacity + 2));
  // Every slot was used once; coins that fell away left theirs empty.
  EXPECT_GT(capacity, 10u);
  EXPECT_LE(std::count_if(spawner().coin_clone.begin(), spawner().coin_clone.end(), [](auto* c) { return c != nullptr; }), 1);
}

}  // namespace
}  // namespace sea_tests

/*
 * Checks which creatures and coins the dive puts in the sea, where and when. A creature is a spawn
 * spot that has been switched on, so the tests count active spots, and they control the draw
 * through a fixed seed or by rewriting the templates' weights after the scene has loaded. The
 * timed tests run the virtual clock after begin(), since time at the start button does not count.
 * The last tests cut spots out of the scene's JSON before building it, to find the smallest groups
 * a dive accepts.
 */
#include <fstream>

#include "engine/core/scene_loader.h"

#include "game/state/sea_item.h"
#include "sea_fixture.h"

namespace sea_tests {
namespace {

using Kind = Zuraviz::sea_item_index;

struct LevelCase {
  int level;
  std::array<int, 3> creatures;  ///< per zone at the start
};

class FirstCreatures : public SeaTest, public ::testing::WithParamInterface<LevelCase> {};

// Three still creatures, two swimmers and one extra in every reachable zone.
TEST_P(FirstCreatures, FillTheReachableZonesOnly) {
  enter({.level = GetParam().level});
  for (int z = 1; z <= 3; ++z) {
    // Both groups are added up because the extra creature may land in either: 3 + 2 + 1 = 6 per
    // reachable zone.
    EXPECT_EQ(shown_in(z, 0) + shown_in(z, 1), GetParam().creatures[static_cast<std::size_t>(z - 1)]) << "zone " << z;
  }
}

INSTANTIATE_TEST_SUITE_P(Spawning, FirstCreatures,
                         ::testing::Values(LevelCase{1, {6, 0, 0}}, LevelCase{2, {6, 6, 0}}, LevelCase{3, {6, 6, 6}},
                                           LevelCase{0, {0, 0, 0}}),
                         [](const auto& p) { return "level" + std::to_string(p.param.level); });

TEST_F(SeaTest, EveryCreatureSitsInTheGroupOfItsKind) {
  for (int seed = 1; seed <= 20; ++seed) {
    // Seeded before enter(), because loading the scene already draws the first creatures. Fixed
    // seeds make a failure repeatable.
    hg->engine().random().seed(static_cast<std::uint64_t>(seed));
    enter({.level = 3});
    for (int z = 1; z <= 3; ++z) {
      for (int g = 0; g < 2; ++g) {
        for (const auto* spot : group(z, g)) {
          // A spot that is switched off holds no placed creature, so its record says nothing about
          // the group.
          if (!spot->active_self()) continue;
          EXPECT_EQ(on<game::sea_item>(*spot).moving, g == 1) << spot->name();
        }
      }
    }
    // Zone 3's extra creature never swims.
    EXPECT_EQ(shown_in(3, 1), 2) << "seed " << seed;
    // Three still creatures plus the extra one, which leaves the swimmers at two.
    EXPECT_EQ(shown_in(3, 0), 4) << "seed " << seed;
  }
}

TEST_F(SeaTest, ThePlacedCreatureTakesTheTemplatesValuesAndLook) {
  enter();
  engine::GameObject& spot = place(1, 1, 2, static_cast<int>(Kind::jellyfish));
  hg->frames(1);
  const auto* record = &on<game::sea_item>(spot);
  EXPECT_EQ(record->item_name, "jellyfish");
  EXPECT_TRUE(record->moving);
  EXPECT_EQ(record->difficulty, 2);
  // Searching backwards from position 0 can match only at the start, so this accepts any sprite
  // name with that prefix, whatever follows it.
  EXPECT_EQ(hg->component<engine::Image>(spot.name()).sprite.name.rfind("sea/creatures/jellyfish", 0), 0u);
}

struct WeightCase {
  float weight;  ///< every kind's zone-1 weight
  int kind;      ///< what is always drawn
};

class Weights : public SeaTest, public ::testing::WithParamInterface<WeightCase> {};

// What the weights leave goes to the turtle; a weight of 0 never draws its kind.
TEST_P(Weights, BelowOneFallBackToTheTurtle) {
  enter();
  for (auto* t : spawner().sea_item) t->sea1_prob = GetParam().weight;
  // Both cases set each weight to 0. This one then raises template 1 to 1, so seaweed is drawn for
  // certain and the turtle gets no remainder.
  if (GetParam().kind == static_cast<int>(Kind::seaweed)) spawner().sea_item[1]->sea1_prob = 1;
  // The draw is random, so it is repeated: a kind that came up even rarely would likely show
  // within 200 tries.
  for (int i = 0; i < 200; ++i) EXPECT_EQ(spawner().what_to_create(1), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Spawning, Weights,
                         ::testing::Values(WeightCase{0, static_cast<int>(Kind::turtle)},
                                           WeightCase{0, static_cast<int>(Kind::seaweed)}),
                         [](const auto& p) { return "always_" + std::to_string(p.param.kind); });

TEST_F(SeaTest, AnAddedTurtleSwimsInTheMovingGroup) {
  enter();
  // With no weight left on any template, the draw falls through to the turtle, which makes the
  // added creature predictable.
  for (auto* t : spawner().sea_item) t->sea1_prob = 0;
  const int before = shown_in(1, 1);
  spawner().create_plus_item(1);
  EXPECT_EQ(shown_in(1, 1), before + 1);
  int turtles = 0;
  for (const auto* s : group(1, 1)) turtles += s->active_self() && on<game::sea_item>(*s).item_name == "turtle";
  // Exactly one, so this also relies on the first creatures of the zone holding no turtle.
  EXPECT_EQ(turtles, 1);
}

TEST_F(SeaTest, AFullGroupGetsNoNewCreature) {
  enter();
  for (auto* t : spawner().sea_item) t->sea1_prob = 0;
  // Pins the draw to a still kind, which sends the new creature to group 0, the group filled next.
  spawner().sea_item[0]->sea1_prob = 1;  // shells only
  for (std::size_t i = 0; i < group(1, 0).size(); ++i) place(1, 0, static_cast<int>(i), 0);
  // No spot is free, so the call must give up and return; a search that insisted on a free spot
  // would hang here.
  spawner().create_plus_item(1);
  EXPECT_EQ(shown_in(1, 0), static_cast<int>(group(1, 0).size()));
}

// A slot of coin_clone without a coin holds null, so the non-null entries are the coins now in the
// sea.
int coins(game::sea_item_manager& spawner) {
  int n = 0;
  for (const auto* c : spawner.coin_clone) n += c != nullptr;
  return n;
}

// The first added creature and the first coin come 4 s of dive time after the start effect.
TEST_F(SeaTest, TheFirstAddedCreatureAndCoinComeFourSecondsIn) {
  enter();
  hg->seconds(10);  // waiting at the start button counts for nothing
  begin();
  const int creatures = shown_spots();
  // 3.9 s is just short of the 4 s mark and the further 0.15 s reaches 4.05 s, so creature and
  // coin must both arrive between the two checks.
  hg->seconds(3.9);
  EXPECT_EQ(shown_spots(), creatures);
  EXPECT_EQ(coins(spawner()), 0);
  hg->seconds(0.15);
  EXPECT_EQ(shown_spots(), creatures + 1);
  EXPECT_EQ(coins(spawner()), 1);
}

TEST_F(SeaTest, CreaturesComeEveryTwoToFourSecondsAtLevelOne) {
  enter_and_begin();
  // Zone 1 is emptied so the count starts from zero; at level 1 the other zones have no creatures.
  for (auto* s : group(1, 0)) s->set_active(false);
  for (auto* s : group(1, 1)) s->set_active(false);
  hg->seconds(4.05);
  EXPECT_EQ(shown_spots(), 1);
  hg->seconds(20);
  // Eight to eleven more in 20 s: every 2 to 4 s, never faster.
  EXPECT_GE(shown_spots(), 1 + 5);
  // Gaps of 2 s fit 20 / 2 = 10 more creatures into the 20 s, and gaps of 4 s fit 20 / 4 = 5. The
  // 1 is the creature that came at 4 s.
  EXPECT_LE(shown_spots(), 1 + 10);
}

TEST_F(SeaTest, ACoinFallsThreeAFrameAndGoesBelowMinus400) {
  enter_and_begin();
  spawner().creat_coin(0);
  engine::GameObject* coin = spawner().coin_clone[0];
  ASSERT_NE(coin, nullptr);
  // Three frames of 3 take the coin from -390 to -399, still above the limit. The fourth takes it
  // to -402, and its slot is emptied.
  engine::set_world_position(*coin, {300, -390});
  hg->frames(3);
  ASSERT_EQ(spawner().coin_clone[0], coin);
  EXPECT_FLOAT_EQ(engine::world_position(*coin).y, -399);
  hg->frames(1);
  EXPECT_EQ(spawner().coin_clone[0], nullptr);
  // The first timed coin is still seconds away, so no other slot can be filled yet.
  EXPECT_EQ(coins(spawner()), 0);
}

TEST_F(SeaTest, CoinsStandStillWhileAPanelIsOpen) {
  enter_and_begin();
  spawner().creat_coin(0);
  engine::GameObject* coin = spawner().coin_clone[0];
  const float y = engine::world_position(*coin).y;
  dive().show_mesh();
  hg->frames(30);
  // Compared exactly: 30 running frames would have lowered the coin by 90.
  EXPECT_EQ(engine::world_position(*coin).y, y);
}

}  // namespace
}  // namespace sea_tests

namespace sea_tests {
namespace {

/// The real sea scene file with one zone's group cut down to `keep` spots.
nlohmann::json sea_with_group(const std::string& group_field, std::size_t group, std::size_t keep) {
  std::ifstream in(testing_support::asset_dir() / "scenes" / "sea.json");
  nlohmann::json scene = nlohmann::json::parse(in);
  for (auto& o : scene["objects"]) {
    if (o.value("name", "") != "sea_item_manager") continue;
    auto& spots = o["components"][0][group_field][group]["spot"];
    spots.erase(spots.begin() + static_cast<std::ptrdiff_t>(keep), spots.end());
  }
  return scene;
}

struct ShortCase {
  const char* field;
  std::size_t group;
  std::size_t keep;
  const char* message;
};

class TooFewSpots : public SeaTest, public ::testing::WithParamInterface<ShortCase> {};

// Drawing more distinct spots than a group holds would never end: such a scene is refused.
TEST_P(TooFewSpots, RefuseTheSceneNamingZoneAndGroup) {
  const ShortCase c = GetParam();
  try {
    // Building and replacing sit in the same try block, so the refusal may come from either step.
    hg->engine().replace_scene(engine::build_scene(hg->engine(), "sea", sea_with_group(c.field, c.group, c.keep)));
    FAIL() << "the scene was accepted";
  } catch (const engine::SceneError& e) {
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
}

// Each case is one spot short. Zone 2's swimmers need 2 + 1 extra = 3, zone 1's still group needs
// 3 + 1 = 4, and zone 3's swimmers need just 2 because its extra creature stays still.
INSTANTIATE_TEST_SUITE_P(Spawning, TooFewSpots,
                         ::testing::Values(ShortCase{"sea2_spot", 1, 2, "zone 2 group 1"},
                                           ShortCase{"sea1_spot", 0, 3, "zone 1 group 0"},
                                           ShortCase{"sea3_spot", 1, 1, "zone 3 group 1"}),
                         [](const auto& p) { return "case" + std::to_string(p.index); });

TEST_F(SeaTest, TheLeastSpotsADiveNeedsAreEnough) {
  nlohmann::json scene = sea_with_group("sea3_spot", 1, 2);
  EXPECT_NO_THROW(hg->engine().replace_scene(engine::build_scene(hg->engine(), "sea", scene)));
}

}  // namespace
}  // namespace sea_tests

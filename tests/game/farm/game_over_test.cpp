// A game that reached an ending is over on the disk before the ending is seen:
// closed at any moment from then on, the next launch starts a new game.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/save/pref_store.h"
#include "farm_fixture.h"
#include "game/title/start.h"

namespace farm_tests {
namespace {

namespace fs = std::filesystem;

struct GameOverCase {
  const char* what;
  int money, debt, day;
  const char* typed;  ///< below 100,000 and the debt: the remittance with interest
  const char* ending;
};

void PrintTo(const GameOverCase& c, std::ostream* os) { *os << c.what; }

class GameOver : public FarmTest, public ::testing::WithParamInterface<GameOverCase> {
 protected:
  void SetUp() override {
    FarmTest::SetUp();
    dir = fs::temp_directory_path() / ("tides_game_over_" + std::string(GetParam().what) + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = dir / "prefs.json";
  }
  void TearDown() override {
    FarmTest::TearDown();
    fs::remove_all(dir);
  }
  /// What a launch after a kill finds: the file as it is on the disk now.
  int is_new_on_disk() { return engine::PrefStore(file).get_int("isNew", -1); }

  fs::path dir, file;
};

TEST_P(GameOver, TheStoreSaysSoBeforeTheCurtainsFirstFrame) {
  const GameOverCase& c = GetParam();
  hg = std::make_unique<testing_support::HeadlessGame>(std::make_unique<engine::PrefStore>(file));
  hg->store().set_int("Zuraviz_money", c.money);
  hg->store().set_int("Zuraviz_debt", c.debt);
  hg->store().set_int("Zuraviz_day", c.day);
  start_farm();
  hg->store().flush();
  hg->store().wait_until_written();
  ASSERT_EQ(is_new_on_disk(), 0) << "a game is in progress";

  type(c.typed);
  fm().send_money();
  if (std::stoi(c.typed) < 100000) fm().repay_interest();
  // No frame has been drawn since the remittance: a kill now must not continue the game.
  EXPECT_EQ(is_new_on_disk(), 1);

  // Nor a kill during the curtain or the ending scene.
  while (hg->scene() == "farm") hg->frames(1);
  EXPECT_EQ(hg->scene(), c.ending);
  hg->frames(30);
  EXPECT_EQ(is_new_on_disk(), 1);

  // The next launch: the title starts a new game from an empty store.
  hg.reset();
  hg = std::make_unique<testing_support::HeadlessGame>(std::make_unique<engine::PrefStore>(file));
  hg->load("start");
  hg->frames(1);
  hg->component<game::start>("start").next_scene();
  hg->frames(1);
  EXPECT_EQ(hg->scene(), "story");
  EXPECT_TRUE(hg->store().entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Endings, GameOver,
                         ::testing::Values(GameOverCase{"happy", 300000, 300000, 12, "300000", "ending_happy"},
                                           GameOverCase{"bad", 100000, 5000000, 29, "100000", "ending_bad"},
                                           GameOverCase{"bad_through_interest", 0, 5000000, 29, "0", "ending_bad"}),
                         [](const ::testing::TestParamInfo<GameOverCase>& p) { return std::string(p.param.what); });

TEST_F(FarmTest, EndingScenesOnTheirOwnAlsoEndTheGameInTheStore) {
  for (const char* ending : {"ending_bad", "ending_happy"}) {
    hg->store().set_int("isNew", 0);
    hg->load(ending);
    hg->frames(1);
    EXPECT_EQ(hg->store().get_int("isNew", -1), 1) << ending;
  }
}

}  // namespace
}  // namespace farm_tests

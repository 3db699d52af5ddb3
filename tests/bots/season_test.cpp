// A short season of each bot on the real scenes: a renamed control, a panel
// that no longer opens or a scene that does not lead on stops the bot, and
// the ledger says where.
#include <gtest/gtest.h>

#include <cstdlib>

#include "bots/season/season.h"

namespace {

std::filesystem::path asset_dir() {
  if (const char* env = std::getenv("TIDES_ASSET_DIR"); env && *env) return env;
  return TIDES_ASSET_DIR;
}

constexpr int kDays = 2;

bots::Ledger short_season(bots::BotKind kind) {
  bots::SeasonOptions options;
  options.assets = asset_dir();
  options.days = kDays;
  return bots::play_season({kind, bots::good_skill(), 3}, options);
}

/// How many times the ledger counted something starting with `what`.
int counted(const bots::Ledger& l, const std::string& what) {
  int n = 0;
  for (const auto& [name, count] : l.counts) {
    if (name.rfind(what, 0) == 0) n += count;
  }
  return n;
}

class ShortSeason : public ::testing::TestWithParam<bots::BotKind> {};

TEST_P(ShortSeason, PlaysItsDaysThroughTheScenes) {
  const bots::BotKind bot = GetParam();
  const bots::Ledger l = short_season(bot);
  EXPECT_EQ(l.stuck, "");
  EXPECT_EQ(l.end_day, kDays);
  EXPECT_EQ(static_cast<int>(l.debt_by_day.size()), kDays);
  EXPECT_GE(l.dives, kDays);
  EXPECT_GT(l.catches_made, 0);
  EXPECT_GT(counted(l, "caught "), 0);
  EXPECT_GT(l.remitted, 0);
  const bool farms = bot != bots::BotKind::naive;
  EXPECT_EQ(counted(l, "planted ") > 0, farms);
  EXPECT_EQ(counted(l, "harvested ") > 0, farms);
  EXPECT_EQ(l.earned[static_cast<std::size_t>(bots::Source::catch_sale)] > 0, bot != bots::BotKind::gambler);
  EXPECT_EQ(l.bets_won + l.bets_drawn + l.bets_lost > 0, bot == bots::BotKind::gambler);
}

TEST(ShortSeasonGauge, AReleaseOnTheBestFrameNeverFails) {
  bots::SeasonOptions options;
  options.assets = asset_dir();
  options.days = 1;
  const bots::Ledger l = bots::play_season({bots::BotKind::careful, *bots::skill_named("0"), 5}, options);
  ASSERT_EQ(l.stuck, "");
  EXPECT_GT(l.catches_tried, 10);
  EXPECT_EQ(l.catches_made, l.catches_tried);
}

INSTANTIATE_TEST_SUITE_P(EveryBot, ShortSeason,
                         ::testing::Values(bots::BotKind::careful, bots::BotKind::naive, bots::BotKind::gambler),
                         [](const auto& p) { return std::string(bots::name_of(p.param)); });

}  // namespace

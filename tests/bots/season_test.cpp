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

class ShortSeason : public ::testing::TestWithParam<bots::BotKind> {};

TEST_P(ShortSeason, PlaysItsDaysThroughTheScenes) {
  const bots::Ledger l = short_season(GetParam());
  EXPECT_EQ(l.stuck, "");
  EXPECT_EQ(l.end_day, kDays);
  EXPECT_EQ(static_cast<int>(l.debt_by_day.size()), kDays);
  EXPECT_GE(l.dives, kDays);
}

INSTANTIATE_TEST_SUITE_P(EveryBot, ShortSeason,
                         ::testing::Values(bots::BotKind::careful, bots::BotKind::naive, bots::BotKind::gambler),
                         [](const auto& p) { return std::string(bots::name_of(p.param)); });

}  // namespace

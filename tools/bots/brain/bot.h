#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bots {

/// The three players.
enum class BotKind {
  /// Dives until stamina is spent, farms every plot with the crop that pays
  /// best until its next visit, invests when it pays back before day 30,
  /// follows the quests, bets only for the betting quests, remits on pace.
  careful,
  /// Dives and sells the whole catch at the list price; never farms, never
  /// bets, never buys; remits 100,000 a day.
  naive,
  /// The careful player who bets every catch sale, the whole stack at once.
  gambler,
};

/// How well a bot plays the dive's catch gauge: the release lands within
/// plus or minus `gauge_error_frames` frames of the best moment.
struct Skill {
  std::string name;
  int gauge_error_frames = 0;
};

/// The two skills the balance report plays.
Skill good_skill();
Skill poor_skill();

struct BotConfig {
  BotKind kind = BotKind::careful;
  Skill skill = good_skill();
  std::uint64_t seed = 1;
};

std::string_view name_of(BotKind kind);
std::optional<BotKind> bot_kind_named(std::string_view name);
/// "good", "poor", or a number of frames.
std::optional<Skill> skill_named(std::string_view name);

}  // namespace bots

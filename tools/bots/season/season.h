#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

#include "bots/brain/bot.h"
#include "bots/season/ledger.h"

namespace bots {

class Session;

struct SeasonOptions {
  std::filesystem::path assets;
  /// The season stops after this many days even with debt left (short runs).
  int days = 30;
  /// Called at the moments worth a picture: the farm at the end of each day
  /// ("day 7"), each ending ("ending"). The game is running and drawable.
  std::function<void(Session&, const std::string& moment)> on_moment;
  /// A line per day and per notable event, when set.
  std::ostream* log = nullptr;
};

/// Plays one bot's game from a new game to its ending (or to `days`), on
/// the real scenes, and tells how it went. A bot that cannot go on by input
/// stops there; the ledger says where in `stuck`.
Ledger play_season(const BotConfig& bot, const SeasonOptions& options);

}  // namespace bots

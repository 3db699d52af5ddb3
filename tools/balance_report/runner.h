#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "bots/brain/bot.h"
#include "bots/season/ledger.h"

namespace balance {

/// One game to play.
struct Job {
  bots::BotConfig bot;
};

struct Result {
  Job job;
  bots::Ledger ledger;
};

/// Plays every job, `workers` games at a time, each in a process of its own
/// (the game's state is process-wide), and returns the results in job order.
/// `progress` is told after each game with the number done.
std::vector<Result> run_all(const std::vector<Job>& jobs, int workers, const std::filesystem::path& assets, int days,
                            const std::function<void(int done, const Result& last)>& progress);

}  // namespace balance

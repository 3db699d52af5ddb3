// The balance report: every bot at every skill plays 100 seasons headless on
// the real scenes, in parallel, and the tables go into assets/balance.md with
// a plot of the debt by day beside it (assets/balance_debt.svg).
//
//   balance [--seeds 100] [--jobs 8] [--days 30] [--only careful:good,...] [--dry-run]
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "balance_report/debt_plot.h"
#include "balance_report/report.h"
#include "balance_report/runner.h"

namespace {

// At most this many games at once, whatever the machine: the report shares it.
constexpr int kMostWorkers = 8;

// A non-empty environment variable wins over the directory compiled in under the same name; one
// that is set but empty counts as unset.
std::filesystem::path asset_dir() {
  if (const char* env = std::getenv("TIDES_ASSET_DIR"); env && *env) return env;
  return TIDES_ASSET_DIR;
}

int usage() {
  std::cerr << "usage: balance [--seeds N] [--jobs N] [--days N] [--only BOT:SKILL,...] [--dry-run]\n"
               "  plays N seeds (default 100) of careful, naive and gambler at the good and the poor skill\n"
               "  and writes the tables into assets/balance.md and the plot into assets/balance_debt.svg;\n"
               "  --dry-run prints the tables instead.\n";
  return 2;
}

// Good comes before poor within each kind, and this order carries through jobs and results to the
// rows of the tables. The seed 0 is replaced in main. An `only` that matches nothing gives an
// empty list, which main answers with the usage text.
std::vector<bots::BotConfig> every_bot(const std::string& only) {
  std::vector<bots::BotConfig> out;
  for (bots::BotKind kind : {bots::BotKind::careful, bots::BotKind::naive, bots::BotKind::gambler}) {
    for (const bots::Skill& skill : {bots::good_skill(), bots::poor_skill()}) {
      const std::string name = std::string(bots::name_of(kind)) + ":" + skill.name;
      // The added commas make the search match whole entries, the first and last included:
      // `careful:good` is looked up as `,careful:good,`, so `careful:goo` selects nothing. Spaces
      // are not skipped.
      if (!only.empty() && ("," + only + ",").find("," + name + ",") == std::string::npos) continue;
      out.push_back({kind, skill, 0});
    }
  }
  return out;
}

// A file that cannot be opened reads as an empty string; with_tables then finds no markers and
// appends the tables.
std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

int main(int argc, char** argv) {
  int seeds = 100;
  int days = 30;
  // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of 1. With
  // 16 threads the default is 8; --jobs can go past that.
  int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostWorkers);
  std::string only;
  bool dry_run = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--seeds" && has_value) {
      // atoi gives 0 for text that is no number, so such a value becomes 1.
      seeds = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--jobs" && has_value) {
      workers = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--days" && has_value) {
      days = std::clamp(std::atoi(argv[++i]), 1, 30);
    } else if (arg == "--only" && has_value) {
      only = argv[++i];
    } else if (arg == "--dry-run") {
      dry_run = true;
    } else {
      return usage();
    }
  }
  const std::vector<bots::BotConfig> configs = every_bot(only);
  if (configs.empty()) return usage();
  std::vector<balance::Job> jobs;
  for (const bots::BotConfig& c : configs) {
    // Every configuration plays the same seeds, 1 to N; six configurations at 100 seeds make 600
    // jobs.
    for (int seed = 1; seed <= seeds; ++seed) {
      bots::BotConfig bot = c;
      bot.seed = static_cast<std::uint64_t>(seed);
      jobs.push_back({bot});
    }
  }
  const auto assets = asset_dir();
  const auto t0 = std::chrono::steady_clock::now();
  // The callback runs in this process, inside run_all's own loop, so it needs no lock. The
  // carriage return rewrites one line, and the trailing blanks cover what is left of a longer one.
  const auto results = balance::run_all(jobs, workers, assets, days, [&](int done, const balance::Result& r) {
    std::cerr << "\r" << done << "/" << jobs.size() << " games  (" << bots::name_of(r.job.bot.kind) << " "
              << r.job.bot.skill.name << " seed " << r.job.bot.seed << ": "
              << (r.ledger.stuck.empty() ? (r.ledger.won ? "won on day " + std::to_string(r.ledger.end_day) : "lost")
                                         : "stuck")
              << ")          " << std::flush;
  });
  std::cerr << "\n";
  for (const balance::Result& r : results) {
    if (!r.ledger.stuck.empty()) {
      std::cerr << bots::name_of(r.job.bot.kind) << " " << r.job.bot.skill.name << " seed " << r.job.bot.seed << ": "
                << r.ledger.stuck << "\n";
    }
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const auto groups = balance::summarise(results, days);
  const std::string tables = balance::tables_markdown(groups, seeds, days, workers, wall);
  // A dry run still plays all the games and only leaves the two files alone. Progress goes to
  // stderr, so stdout holds just the tables.
  if (dry_run) {
    std::cout << tables;
    return 0;
  }
  const auto doc_path = assets / "balance.md";
  // Read in full before the file is opened for writing, which empties it.
  const std::string document = read_file(doc_path);
  std::ofstream(doc_path) << balance::with_tables(document, tables);
  std::ofstream(assets / "balance_debt.svg") << balance::debt_plot_svg(groups, days);
  std::cout << "wrote " << doc_path.string() << " and " << (assets / "balance_debt.svg").string() << " (" << jobs.size()
            << " games in " << static_cast<int>(wall) << " s)\n";
  return 0;
}

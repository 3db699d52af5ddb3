/*
 * Plays games in child processes and gathers their ledgers through pipes in one single-threaded
 * loop. Up to `workers` children run at once; each sends its ledger as JSON and exits, and the end
 * of its pipe tells the parent to reap it, parse the text and start the next job. A game that
 * throws, or a process that dies early, becomes a ledger with `stuck` set, so the other games go
 * on.
 */
#include "balance_report/runner.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "bots/season/season.h"

namespace balance {

namespace {

struct Worker {
  pid_t pid = -1;
  int out = -1;  ///< read end of the pipe the game's ledger comes through
  std::size_t job = 0;
  std::string text;
};

/// In the child: plays the game, writes its ledger as JSON, leaves without
/// running the parent's exit handlers.
[[noreturn]] void play_in_child(const Job& job, const std::filesystem::path& assets, int days, int out) {
  bots::SeasonOptions options;
  options.assets = assets;
  options.days = days;
  std::string text;
  try {
    text = bots::to_json(bots::play_season(job.bot, options)).dump();
  } catch (const std::exception& e) {
    bots::Ledger failed;
    failed.stuck = std::string("the game failed: ") + e.what();
    text = bots::to_json(failed).dump();
  }
  // write may take only part of the text, so each round goes on from where the last one stopped.
  for (std::size_t sent = 0; sent < text.size();) {
    const ssize_t n = write(out, text.data() + sent, text.size() - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  close(out);
  _exit(0);
}

Worker start(const Job& job, std::size_t index, const std::filesystem::path& assets, int days) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("cannot make a pipe for a game");
  // Output still buffered here would be copied into the child by fork and could be printed twice.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("cannot start a game's process");
  if (pid == 0) {
    close(fds[0]);
    play_in_child(job, assets, days, fds[1]);
  }
  // If the parent kept this end open, read would never report the end of the pipe and the game
  // would never count as done.
  close(fds[1]);
  return {pid, fds[0], index, {}};
}

/// Reads what the worker has sent so far; true once its pipe is closed.
bool read_some(Worker& w) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(w.out, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return true;
    w.text.append(buffer, static_cast<std::size_t>(n));
    // Back to poll after one read, since a second could block on this game while others wait.
    return false;
  }
}

}  // namespace

std::vector<Result> run_all(const std::vector<Job>& jobs, int workers, const std::filesystem::path& assets, int days,
                            const std::function<void(int, const Result&)>& progress) {
  std::vector<Result> results(jobs.size());
  std::vector<Worker> running;
  std::size_t next = 0;
  int done = 0;
  while (next < jobs.size() || !running.empty()) {
    while (next < jobs.size() && static_cast<int>(running.size()) < std::max(1, workers)) {
      running.push_back(start(jobs[next], next, assets, days));
      ++next;
    }
    // The pipes are read as the games write, so none waits on a full pipe.
    std::vector<pollfd> fds;
    for (const Worker& w : running) fds.push_back({w.out, POLLIN, 0});
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("lost track of the games' pipes");
    }
    // Backwards, so that erasing entry i shifts only entries already handled and fds[i] still
    // matches running[i] for the rest.
    for (std::size_t i = fds.size(); i-- > 0;) {
      // Any event counts, not just POLLIN: a pipe closed with nothing left to read may show only
      // POLLHUP.
      if (fds[i].revents == 0) continue;
      Worker& w = running[i];
      if (!read_some(w)) continue;
      close(w.out);
      int status = 0;
      while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
      }
      Result& r = results[w.job];
      r.job = jobs[w.job];
      try {
        r.ledger = bots::ledger_from_json(nlohmann::json::parse(w.text));
      } catch (const std::exception&) {
        r.ledger.stuck = "the game's process ended without a result (status " + std::to_string(status) + ")";
      }
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
      ++done;
      if (progress) progress(done, r);
    }
  }
  return results;
}

}  // namespace balance

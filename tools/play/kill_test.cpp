// Kills a playing, saving game at random moments and checks the save after
// each kill: it must open without a note, never be older than the last save
// the game saw finished, never mix two saves, and hold only the game's keys
// with their types. The child taps the farm's controls at random (everything
// but what ends or wipes a game) and saves a generation number between taps.
//   kill_test [--kills N] [--seed S] [--max-delay-ms M]
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

#include <fmt/format.h>

#include "controls.h"
#include "engine/render/scene_drawer.h"
#include "invariants.h"
#include "support/headless_game.h"

namespace {

namespace fs = std::filesystem;
using testing_support::HeadlessGame;

constexpr const char* kOwnPrefix = "kill_test_";
constexpr const char* kGeneration = "kill_test_generation";
constexpr const char* kMirrorText = "kill_test_generation_text";
constexpr const char* kMirrorFloat = "kill_test_generation_float";

// Controls whose use ends the game, wipes it or quits: the save would then
// legitimately lose the generation keys.
constexpr std::string_view kNotTapped[] = {"key_send", "panel_interest_warning/confirm_button",
                                           "panel_restart/confirm_button", "panel_ask_quit/confirm_button"};

bool is_kept_from(const engine::GameObject& o) {
  const std::string path = o.path();
  for (const auto name : kNotTapped) {
    if (path.ends_with(name)) return true;
  }
  return false;
}

/// True unless a tap on the middle of `o` would reach one of those controls:
/// a control's middle may lie under another one (a backdrop's under a dialog).
bool may_tap(const engine::Engine& engine, const engine::GameObject& o) {
  if (is_kept_from(o)) return false;
  for (const engine::GameObject* hit = engine.object_at(engine::SceneDrawer::frame_position_of(o)); hit; hit = hit->parent()) {
    if (is_kept_from(*hit)) return false;
  }
  return true;
}

/// The child: plays and saves until it is killed. Reports each generation
/// whose save it saw reach the disk by writing it to `acks`.
[[noreturn]] void play_and_save(const fs::path& file, int acks, unsigned seed) {
  std::mt19937 random(seed);
  auto game = std::make_unique<HeadlessGame>(std::make_unique<engine::PrefStore>(file));
  game->load("farm");
  int generation = game->store().get_int(kGeneration, 0);
  for (;;) {
    auto controls = play::visible_controls(game->engine());
    std::erase_if(controls, [&](const engine::GameObject* o) { return !may_tap(game->engine(), *o); });
    if (!controls.empty()) {
      const auto* target = controls[std::uniform_int_distribution<std::size_t>(0, controls.size() - 1)(random)];
      game->tap(target->path());
    }
    game->frames(std::uniform_int_distribution<int>(0, 3)(random));
    if (game->engine().quit_requested()) {
      game = std::make_unique<HeadlessGame>(std::make_unique<engine::PrefStore>(file));
      game->load("farm");
    }
    ++generation;
    auto& store = game->store();
    store.set_int(kGeneration, generation);
    store.set_string(kMirrorText, std::to_string(generation));
    store.set_float(kMirrorFloat, static_cast<float>(generation));
    store.flush();
    if (generation % 3 == 0) {
      store.wait_until_written();
      if (::write(acks, &generation, sizeof generation) != sizeof generation) std::_Exit(3);
    }
  }
}

struct Options {
  int kills = 50;
  unsigned seed = 1;
  int max_delay_ms = 400;
};

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
    const std::string value = argv[++i];
    if (arg == "--kills") {
      o.kills = std::stoi(value);
    } else if (arg == "--seed") {
      o.seed = static_cast<unsigned>(std::stoul(value));
    } else if (arg == "--max-delay-ms") {
      o.max_delay_ms = std::stoi(value);
    } else {
      throw std::invalid_argument("unknown option " + arg);
    }
  }
  if (o.kills < 1 || o.max_delay_ms < 1) throw std::invalid_argument("--kills and --max-delay-ms must be at least 1");
  return o;
}

/// The highest generation the child reported saved, reading until it is
/// gone; counts the reports in `reports`.
int read_acks(int fd, int highest, long long& reports) {
  int g = 0;
  while (::read(fd, &g, sizeof g) == sizeof g) {
    highest = std::max(highest, g);
    ++reports;
  }
  return highest;
}

/// What is wrong with the save after a kill; empty when nothing is.
std::vector<std::string> check_save(const fs::path& dir, const fs::path& file, int acknowledged, int& found) {
  std::vector<std::string> problems;
  engine::PrefStore store(file);
  if (!store.recovery_note().empty()) problems.push_back("opening the save needed recovery: " + store.recovery_note());
  found = store.get_int(kGeneration, 0);
  if (found < acknowledged) problems.push_back(fmt::format("generation {} is older than the saved {}", found, acknowledged));
  if (store.has_key(kGeneration) &&
      (store.get_string(kMirrorText, "") != std::to_string(found) || store.get_float(kMirrorFloat, -1) != static_cast<float>(found))) {
    problems.push_back(fmt::format("generation {} is mixed with another save", found));
  }
  if (acknowledged > 0 && !fs::exists(file)) problems.push_back("prefs.json is missing");
  for (const auto& v : play::store_violations(store, kOwnPrefix)) problems.push_back(v);
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().filename().string().find(".damaged-") != std::string::npos) {
      problems.push_back("a damaged copy was set aside: " + e.path().filename().string());
    }
  }
  return problems;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  try {
    options = parse(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kill_test: %s\nusage: kill_test [--kills N] [--seed S] [--max-delay-ms M]\n", e.what());
    return 2;
  }
  const fs::path dir = fs::temp_directory_path() / fmt::format("tides-kill-test-{}", ::getpid());
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "prefs.json";

  std::mt19937 random(options.seed);
  std::uniform_int_distribution<int> delay_us(0, options.max_delay_ms * 1000);
  int acknowledged = 0;
  int failures = 0;
  int lowest_seen = -1;
  int highest_seen = 0;
  long long finished_saves = 0;
  for (int kill = 1; kill <= options.kills; ++kill) {
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) return 3;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return 3;
    if (child == 0) {
      ::close(pipe_fds[0]);
      play_and_save(file, pipe_fds[1], options.seed * 1000003u + static_cast<unsigned>(kill));
    }
    ::close(pipe_fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    acknowledged = read_acks(pipe_fds[0], acknowledged, finished_saves);
    ::close(pipe_fds[0]);
    if (!WIFSIGNALED(status)) {
      std::fprintf(stderr, "kill_test: kill %d: the child ended by itself (status %d)\n", kill, status);
      ++failures;
      continue;
    }
    int found = 0;
    const auto problems = check_save(dir, file, acknowledged, found);
    for (const auto& p : problems) std::fprintf(stderr, "kill_test: kill %d: %s\n", kill, p.c_str());
    if (!problems.empty()) ++failures;
    if (lowest_seen < 0 || found < lowest_seen) lowest_seen = found;
    highest_seen = std::max(highest_seen, found);
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  std::printf("kill_test: %d kills, %lld saves seen finished, generations %d to %d found after kills, %d kills left a bad save\n",
              options.kills, finished_saves, std::max(lowest_seen, 0), highest_seen, failures);
  return failures == 0 ? 0 : 1;
}

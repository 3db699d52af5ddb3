// Seeded random play over every scene: taps on the controls and anywhere,
// drags, keys and idle spells, with the player's state and the save checked
// after every frame. A quit starts the game again on the same save, as a
// player relaunching it would.
//   monkey [--seeds N] [--first-seed S] [--frames F] [--scene NAME]...
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "controls.h"
#include "invariants.h"
#include "support/headless_game.h"

namespace {

namespace fs = std::filesystem;
using testing_support::HeadlessGame;
using Kind = engine::Input::PointerEvent::Kind;

struct Options {
  int seeds = 10;
  int first_seed = 1;
  int frames = 3000;
  // Left empty when no --scene is given; parse then fills in every scene.
  std::vector<std::string> scenes;
};

/// Every scene the game ships, so scenes added later are covered too.
std::vector<std::string> all_scenes() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(testing_support::asset_dir() / "scenes")) {
    if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
  }
  // Directory order is unspecified, so sorting keeps the order of runs and of the printed lines
  // stable.
  std::sort(names.begin(), names.end());
  return names;
}

// One run of one scene with one seed. play() repeats act(), which picks a random action and passes
// each of its frames through step(), where the rules are checked and a quit leads to a relaunch. A
// false from any of them means a broken rule has already been printed, and it is passed straight
// up to end the run.
class Monkey {
 public:
  Monkey(std::string scene, int seed) : scene_(std::move(scene)), seed_(seed), random_(static_cast<unsigned>(seed)) {
    // Process id, scene and seed together give each run its own directory, so monkeys running side
    // by side do not share a save. Clearing it first makes the run start without one.
    save_dir_ = fs::temp_directory_path() / fmt::format("tides-monkey-{}-{}-{}", ::getpid(), scene_, seed);
    fs::remove_all(save_dir_);
    launch();
  }
  ~Monkey() {
    // The game goes before its directory, so the files are not removed under a live store. The
    // error_code overload keeps a failed removal from throwing out of the destructor.
    game_.reset();
    std::error_code ignored;
    fs::remove_all(save_dir_, ignored);
  }

  /// Plays `frames` frames; false at the first broken rule (printed).
  bool play(int frames) {
    // The limit is tested only between actions, so a run can pass it: an idle spell of 120 frames
    // begun at frame 2999 ends at 3119.
    while (frame_ < frames) {
      if (!act()) return false;
    }
    // step() looks at the store on every tenth frame only, so this last look covers the frames
    // since then.
    return check_store();
  }

  const std::set<std::string>& visited() const { return visited_; }
  int launches() const { return launches_; }

 private:
  void launch() {
    // Without this reset the new store would open the file while the old game was still alive,
    // since assignment destroys the old object only after the new one is built.
    game_.reset();
    game_ = std::make_unique<HeadlessGame>(std::make_unique<engine::PrefStore>(save_dir_ / "prefs.json"));
    // Each launch gets its own repeatable engine seed: seed 2 starts with 15838 and its first
    // relaunch uses 15839. The monkey's own generator is not reseeded and carries on across
    // launches.
    game_->engine().random().seed(static_cast<std::uint64_t>(seed_) * 7919u + static_cast<std::uint64_t>(launches_));
    ++launches_;
    game_->load(scene_);
  }

  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
  float pickf(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }

  // Aims at the position of a random visible control three times in four, otherwise anywhere in a
  // 1280 by 720 area centred on the origin. With no controls it always takes the second way.
  engine::Vec2 somewhere() {
    const auto controls = play::visible_controls(game_->engine());
    if (!controls.empty() && pick(0, 99) < 75) {
      return engine::SceneDrawer::frame_position_of(*controls[static_cast<std::size_t>(pick(0, static_cast<int>(controls.size()) - 1))]);
    }
    return {pickf(-640, 640), pickf(-360, 360)};
  }

  /// One frame with whatever is queued; false when a rule broke.
  bool step() {
    game_->engine().step(HeadlessGame::kFrame);
    ++frame_;
    if (game_->engine().scene()) visited_.insert(game_->engine().scene()->name());
    // Leaves at the first message, so one broken rule is printed even when several are.
    for (const auto& v : play::state_violations()) return report(v);
    if (frame_ % 10 == 0 && !check_store()) return false;
    if (game_->engine().quit_requested()) {
      // The pending save must be on disk before launch() opens the same file, or the new game
      // could start from older data.
      game_->store().wait_until_written();
      if (!check_store()) return false;
      launch();
    }
    return true;
  }

  bool act() {
    // Good only until the first step(): a quit there replaces the game and this reference dangles.
    // That is why later events fetch the input from game_ again.
    auto& input = game_->engine().input();
    // Out of 100 rolls, 45 are taps, 15 drags, 20 key presses and 20 idle spells.
    const int roll = pick(0, 99);
    if (roll < 45) {  // a tap
      const engine::Vec2 p = somewhere();
      input.push_pointer(Kind::down, p);
      // A frame runs between down and up, so the game sees the press before the release.
      if (!step()) return false;
      game_->engine().input().push_pointer(Kind::up, p);
      return step();
    }
    if (roll < 60) {  // a drag
      const engine::Vec2 from = somewhere();
      const engine::Vec2 by{pickf(-400, 400), pickf(-300, 300)};
      const int moves = pick(2, 12);
      input.push_pointer(Kind::down, from);
      if (!step()) return false;
      for (int i = 1; i <= moves; ++i) {
        // Moves are evenly spaced and the last lands on the release point: a drag of 120 in 4
        // moves visits 30, 60, 90 and 120.
        game_->engine().input().push_pointer(Kind::move, from + by * (static_cast<float>(i) / static_cast<float>(moves)));
        if (!step()) return false;
      }
      game_->engine().input().push_pointer(Kind::up, from + by);
      return step();
    }
    if (roll < 80) {  // a key, held for a while
      static constexpr engine::Key kKeys[] = {engine::Key::a, engine::Key::d, engine::Key::w, engine::Key::s};
      // Escape is kept to 4 key presses in 100; the rest are split evenly among the four letters.
      const engine::Key key = pick(0, 99) < 4 ? engine::Key::escape : kKeys[pick(0, 3)];
      input.push_key(key, true);
      for (int i = pick(1, 90); i > 0; --i) {
        if (!step()) return false;
      }
      game_->engine().input().push_key(key, false);
      return step();
    }
    for (int i = pick(1, 120); i > 0; --i) {  // hands off
      if (!step()) return false;
    }
    return true;
  }

  bool check_store() {
    // No prefix is passed, so every key in the save must be in the game's table.
    for (const auto& v : play::store_violations(game_->store())) return report(v);
    return true;
  }

  // Always returns false, so callers can print and fail in one statement.
  bool report(const std::string& what) {
    std::fprintf(stderr, "monkey: scene %s, seed %d, frame %d (now in %s): %s\n", scene_.c_str(), seed_, frame_,
                 game_->engine().scene() ? game_->engine().scene()->name().c_str() : "no scene", what.c_str());
    return false;
  }

  std::string scene_;
  int seed_;
  std::mt19937 random_;
  fs::path save_dir_;
  std::unique_ptr<HeadlessGame> game_;
  // Runs on across relaunches, so a reported frame counts from the start of the run, not from the
  // latest launch.
  int frame_ = 0;
  int launches_ = 0;
  std::set<std::string> visited_;
};

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
      // Moves the loop's own index, so the value is not read again as an option.
      return argv[++i];
    };
    if (arg == "--seeds") {
      o.seeds = std::stoi(value());
    } else if (arg == "--first-seed") {
      o.first_seed = std::stoi(value());
    } else if (arg == "--frames") {
      o.frames = std::stoi(value());
    } else if (arg == "--scene") {
      o.scenes.push_back(value());
    } else {
      throw std::invalid_argument("unknown option " + arg);
    }
  }
  if (o.seeds < 1 || o.frames < 1) throw std::invalid_argument("--seeds and --frames must be at least 1");
  if (o.scenes.empty()) o.scenes = all_scenes();
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  try {
    options = parse(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "monkey: %s\nusage: monkey [--seeds N] [--first-seed S] [--frames F] [--scene NAME]...\n", e.what());
    return 2;
  }
  int failures = 0;
  long long frames = 0;
  for (const auto& scene : options.scenes) {
    std::set<std::string> visited;
    int launches = 0;
    for (int seed = options.first_seed; seed < options.first_seed + options.seeds; ++seed) {
      // Lives for one pass of the loop, so its save directory is removed before the next seed
      // starts.
      Monkey monkey(scene, seed);
      if (!monkey.play(options.frames)) ++failures;
      frames += options.frames;
      visited.insert(monkey.visited().begin(), monkey.visited().end());
      launches += monkey.launches();
    }
    std::string reached;
    for (const auto& v : visited) reached += (reached.empty() ? "" : " ") + v;
    std::printf("monkey: %s: %d seeds x %d frames, %d launches, reached: %s\n", scene.c_str(), options.seeds,
                options.frames, launches, reached.c_str());
  }
  std::printf("monkey: %lld frames, %d seed runs broke a rule\n", frames, failures);
  return failures == 0 ? 0 : 1;
}

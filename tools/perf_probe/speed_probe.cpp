/*
 * Plays every scene file headless for a fixed stretch of game time and turns the wall time it took
 * into a speed per scene. Each scene gets its own host, data folder and the same seed, so no run
 * starts from what another left behind.
 */
#include "speed_probe.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "engine/core/engine.h"

namespace probe {

namespace {
constexpr double kGameSeconds = 60;
constexpr double kStep = 1.0 / 60.0;
}  // namespace

nlohmann::json measure_headless_speed(const std::filesystem::path& assets, const std::filesystem::path& data_dir) {
  std::vector<std::string> scenes;
  for (const auto& e : std::filesystem::directory_iterator(assets / "scenes")) {
    if (e.path().extension() == ".json") scenes.push_back(e.path().stem().string());
  }
  // Directory order is unspecified, so sorting keeps the rows in the same order from run to run.
  std::sort(scenes.begin(), scenes.end());
  nlohmann::json rows = nlohmann::json::array();
  for (const std::string& scene : scenes) {
    app::Options options;
    options.data_dir = (data_dir / scene).string();
    options.seed = 7;
    app::GameHost host(options, assets, app::GameHost::Mode::headless);
    host.start(scene);
    // 60 s at 1/60 s makes 3600 steps; 0.5 s of wall time then gives 120 times real time and about
    // 139 µs per frame.
    const auto frames = static_cast<long long>(kGameSeconds / kStep);
    const auto t0 = std::chrono::steady_clock::now();
    for (long long i = 0; i < frames && !host.engine().quit_requested(); ++i) host.engine().step(kStep);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    rows.push_back({{"scene", scene},
                    {"times_real_time", wall > 0 ? kGameSeconds / wall : 0},
                    {"us_per_frame", wall * 1e6 / static_cast<double>(frames)},
                    {"ended_in", host.engine().scene() ? host.engine().scene()->name() : ""}});
  }
  return rows;
}

}  // namespace probe

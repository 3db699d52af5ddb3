/*
 * The fixture gives a test its own temporary asset directory and an engine reading from it, so
 * scenes and prefabs built as JSON go through real files. Prefabs must be written before the scene
 * that uses them, since setting a scene loads it immediately.
 */
#include "engine_fixture.h"

#include <atomic>
#include <fstream>

#include <unistd.h>

namespace engine_test {

namespace {
std::filesystem::path fresh_asset_dir() {
  // The counter separates fixtures within one process, and the process id separates processes.
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("tides-engine-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(dir / "scenes");
  return dir;
}
}  // namespace

EngineFixture::EngineFixture()
    : assets_(fresh_asset_dir()),
      audio_(clips_),
      engine_(engine::AssetPaths{assets_}, store_, audio_, engine::WallClock::fixed(0)) {
  engine_.set_strict_names(true);
}

EngineFixture::~EngineFixture() {
  // The engine is shut down before its asset files are removed.
  engine_.shutdown();
  std::error_code ec;
  // The error_code form reports failure without throwing, which would end the program from a
  // destructor.
  std::filesystem::remove_all(assets_, ec);
}

void EngineFixture::write_prefab(const nlohmann::json& data, const std::string& name) {
  std::filesystem::create_directories(assets_ / "prefabs");
  std::ofstream(assets_ / "prefabs" / (name + ".json")) << data.dump();
}

void EngineFixture::set_scene(const nlohmann::json& data, const std::string& name) {
  std::ofstream(assets_ / "scenes" / (name + ".json")) << data.dump();
  engine_.load_scene_now(name);
}

}  // namespace engine_test

#include "app/game_host.h"

#include <cstdlib>
#include <iostream>

#include <SDL.h>

#include "engine/audio/null_audio_backend.h"
#include "engine/audio/scene_clips.h"
#include "engine/platform/heap_policy.h"
#include "engine/sdl/sdl_audio_backend.h"
#include "game/register_types.h"

namespace app {

namespace {
// 2026-01-05 09:00 local: headless runs start on a fixed morning so that
// scripts and screenshots come out the same on every machine.
std::int64_t headless_start_time() {
  const auto t = engine::WallClock::parse("2026-01-05 09:00:00");
  return t ? *t : 0;
}
}  // namespace

std::filesystem::path find_asset_dir(const char* argv0) {
  if (const char* env = std::getenv("TIDES_ASSET_DIR"); env && *env) return env;
  const std::filesystem::path built_from = TIDES_ASSET_DIR;
  if (std::filesystem::is_directory(built_from / "scenes")) return built_from;
  std::error_code ec;
  const auto exe = std::filesystem::canonical(argv0 ? argv0 : "", ec);
  if (!ec) return exe.parent_path() / "assets";
  return "assets";
}

std::filesystem::path save_dir(const Options& options) {
  if (options.data_dir) return *options.data_dir;
  char* pref = SDL_GetPrefPath("ThirtyTides", "thirty-tides");
  if (!pref) return std::filesystem::current_path() / "thirty-tides-save";
  std::filesystem::path dir = pref;
  SDL_free(pref);
  return dir;
}

GameHost::GameHost(const Options& options, std::filesystem::path assets, Mode mode) {
  engine::return_large_blocks_to_system();
  const auto dir = save_dir(options);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  store_ = std::make_unique<engine::PrefStore>(dir / "prefs.json");
  if (!store_->recovery_note().empty()) std::cerr << "save: " << store_->recovery_note() << "\n";
  clips_ = std::make_unique<engine::ClipLibrary>(assets / "sounds");
  for (const auto& e : clips_->errors()) std::cerr << "sound: " << e << "\n";
  if (mode == Mode::desktop) {
    // Only the first scene's sounds now (its music first); every scene's
    // sound sources ask for theirs as it loads.
    clips_->preload(engine::clips_named_in_scene(assets / "scenes" / (options.scene + ".json"), *clips_));
    audio_ = std::make_unique<engine::SdlAudioBackend>(*clips_);
  } else {
    audio_ = std::make_unique<engine::NullAudioBackend>(*clips_);
  }
  const auto clock = mode == Mode::desktop ? engine::WallClock::system() : engine::WallClock::fixed(headless_start_time());
  engine_ = std::make_unique<engine::Engine>(engine::AssetPaths{std::move(assets)}, *store_, *audio_, clock);
  if (options.seed) engine_->random().seed(*options.seed);
  game::register_types(engine_->types());
}

GameHost::~GameHost() {
  if (engine_) engine_->shutdown();
  engine_.reset();
  audio_.reset();
  if (store_) store_->wait_until_written();
}

void GameHost::start(const std::string& scene) { engine_->load_scene_now(scene); }

}  // namespace app

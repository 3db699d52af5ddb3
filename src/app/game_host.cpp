#include "app/game_host.h"

#include <cstdlib>
#include <stdexcept>
#include <iostream>

#include <SDL.h>

#include "app/data_paths.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/scene_clips.h"
#include "engine/platform/heap_policy.h"
#include "engine/sdl/sdl_audio_backend.h"
#include "game/register_types.h"
#include "game/state/language_setting.h"

namespace app {

namespace {
// 2026-01-05 09:00 local: headless runs start on a fixed morning so that
// scripts and screenshots come out the same on every machine.
std::int64_t headless_start_time() {
  const auto t = engine::WallClock::parse("2026-01-05 09:00:00");
  return t ? *t : 0;
}

/// The user's first preferred locale, e.g. "ko_KR"; empty when the system names none.
std::string system_locale() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  std::string name;
  if (locales && locales[0].language) {
    name = locales[0].language;
    if (locales[0].country) name += std::string("_") + locales[0].country;
  }
  SDL_free(locales);
  return name;
}
}  // namespace

GameHost::GameHost(const Options& options, std::filesystem::path assets, Mode mode) : mode_(mode) {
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
  // Headless, the draw list is wanted only by a screenshot, a tap or a look,
  // and each of those builds it afresh; no frame builds one for nobody.
  if (mode == Mode::headless) engine_->set_draw_each_frame(false);
  game::register_types(engine_->types());
  if (!game::choose_language(*engine_, options.language, system_locale())) {
    throw std::invalid_argument("--lang " + options.language.value_or("") + ": the game has no such language");
  }
}

GameHost::~GameHost() {
  if (engine_) engine_->shutdown();
  engine_.reset();
  audio_.reset();
  if (store_) store_->wait_until_written();
}

void GameHost::start(const std::string& scene) {
  engine_->load_scene_now(scene);
  if (mode_ == Mode::desktop) engine_->read_scene_files_ahead();
}

}  // namespace app

// Plays one bot's game headless and prints its ledger as JSON: the tool for
// replaying a season of the balance report from its seed, with pictures of
// the farm at the end of every day and of the ending.
//
//   bot_play --bot careful --skill good --seed 17 [--days 30] [--shots DIR] [--log]
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "bots/harness/session.h"
#include "bots/season/season.h"
#include "engine/render/sprite_catalog.h"
#include "engine/sdl/sdl_renderer.h"

namespace {

std::filesystem::path asset_dir() {
  if (const char* env = std::getenv("TIDES_ASSET_DIR"); env && *env) return env;
  return TIDES_ASSET_DIR;
}

int usage() {
  std::cerr << "usage: bot_play --bot careful|naive|gambler [--skill good|poor|FRAMES] [--seed N] [--days N]\n"
               "                [--shots DIR] [--log]\n";
  return 2;
}

/// Pictures of the game at the season's moments, drawn offscreen.
class Photographer {
 public:
  Photographer(const std::filesystem::path& assets, std::filesystem::path dir)
      : catalog_(assets / "sprites"), dir_(std::move(dir)) {
    std::filesystem::create_directories(dir_);
  }
  void shoot(bots::Session& session, const std::string& moment) {
    if (!renderer_) renderer_ = engine::SdlRenderer::offscreen(catalog_);
    std::string file = moment;
    for (char& c : file) {
      if (c == ' ') c = '_';
    }
    renderer_->present(session.engine().draw_list());
    renderer_->save_png(dir_ / (file + ".png"));
  }

 private:
  engine::SpriteCatalog catalog_;
  std::filesystem::path dir_;
  std::unique_ptr<engine::SdlRenderer> renderer_;
};

}  // namespace

int main(int argc, char** argv) {
  bots::BotConfig bot;
  bots::SeasonOptions options;
  options.assets = asset_dir();
  std::unique_ptr<Photographer> camera;
  bool log = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--bot" && has_value) {
      const auto kind = bots::bot_kind_named(argv[++i]);
      if (!kind) return usage();
      bot.kind = *kind;
    } else if (arg == "--skill" && has_value) {
      const auto skill = bots::skill_named(argv[++i]);
      if (!skill) return usage();
      bot.skill = *skill;
    } else if (arg == "--seed" && has_value) {
      bot.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--days" && has_value) {
      options.days = std::atoi(argv[++i]);
    } else if (arg == "--shots" && has_value) {
      camera = std::make_unique<Photographer>(options.assets, argv[++i]);
    } else if (arg == "--log") {
      log = true;
    } else {
      return usage();
    }
  }
  if (camera) options.on_moment = [&](bots::Session& s, const std::string& moment) { camera->shoot(s, moment); };
  if (log) options.log = &std::cerr;
  const bots::Ledger ledger = bots::play_season(bot, options);
  std::cout << bots::to_json(ledger).dump(1) << "\n";
  return ledger.stuck.empty() ? 0 : 1;
}

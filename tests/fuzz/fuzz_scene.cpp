// The scene and prefab loader, with the game's component types: any scene
// file (and any prefab it places) loads, or fails with one SceneError line.
// An input is a scene file, optionally followed by a line "#prefab" and the
// text of a prefab named "fuzz"; the game's own prefabs are there too.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/clip_library.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/scene_loader.h"
#include "engine/save/pref_store.h"
#include "fuzz_target.h"
#include "game/register_types.h"
#include "game/state/Zuraviz.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefabMarker = "\n#prefab\n";

fs::path game_assets() {
  if (const char* env = std::getenv("TIDES_ASSET_DIR"); env && *env) return env;
  return TIDES_ASSET_DIR;
}

/// A folder shaped like assets/: the game's sprites, sounds, animations and
/// prefabs linked in, and the scene (and prefab) under test written fresh.
class FuzzAssets {
 public:
  FuzzAssets() {
    std::string pattern = (fs::temp_directory_path() / "tides-fuzz-scene-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) fuzz::fail("no temp folder");
    root_ = pattern;
    const fs::path game = game_assets();
    for (const char* folder : {"sprites", "sounds", "anims"}) fs::create_directory_symlink(game / folder, root_ / folder);
    fs::create_directories(root_ / "scenes");
    fs::create_directories(root_ / "prefabs");
    for (const auto& prefab : fs::directory_iterator(game / "prefabs")) {
      fs::create_symlink(prefab.path(), root_ / "prefabs" / prefab.path().filename());
    }
  }
  ~FuzzAssets() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  const fs::path& root() const { return root_; }

  void write(std::string_view input) {
    const std::size_t marker = input.find(kPrefabMarker);
    write_file(root_ / "scenes" / "fuzz.json", input.substr(0, marker));
    if (marker == std::string_view::npos) {
      std::error_code ignored;
      fs::remove(root_ / "prefabs" / "fuzz.json", ignored);
    } else {
      write_file(root_ / "prefabs" / "fuzz.json", input.substr(marker + kPrefabMarker.size()));
    }
  }

 private:
  static void write_file(const fs::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }

  fs::path root_;
};

struct Game {
  Game()
      : clips(assets.root() / "sounds"),
        audio(clips),
        engine(engine::AssetPaths{assets.root()}, store, audio, engine::WallClock::fixed(1767603600)) {
    game::register_types(engine.types());
  }
  ~Game() { engine.shutdown(); }

  FuzzAssets assets;
  engine::PrefStore store;
  engine::ClipLibrary clips;
  engine::NullAudioBackend audio;
  engine::Engine engine;
};

Game& game_instance() {
  static Game game;
  return game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Game& g = game_instance();
  g.assets.write(fuzz::text_of(data, size));
  game::Zuraviz::reset_statics();
  g.store.delete_all();
  g.engine.random().seed(7);
  try {
    g.engine.load_scene_now("fuzz");
  } catch (const engine::SceneError& e) {
    const std::string_view message = e.what();
    if (message.empty() || message.find('\n') != std::string_view::npos) fuzz::fail("a load error that is not one line");
  }
  return 0;
}

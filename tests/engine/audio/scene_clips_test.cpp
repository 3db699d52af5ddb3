/*
 * The test writes a small scene file and asks which of the library's clips it names, expecting
 * music ahead of effects and no repeats. It then damages the file and finally asks for one that
 * does not exist, and both must give an empty list instead of an error.
 */
#include "engine/audio/scene_clips.h"

#include <gtest/gtest.h>

#include <fstream>

#include <unistd.h>

#include "engine/audio/clip_library.h"
#include "test_recipes.h"

namespace {

TEST(SceneClips, TheClipsAFileNamesComeMusicFirstEachOnce) {
  engine::ClipLibrary library;
  library.add("click", tides_test::effect_of_length(0.1));
  library.add("theme", R"({"type":"music","tempo":120,"bars":1,"instruments":{"t":{"wave":"sine"}},)"
                       R"("tracks":[{"instrument":"t","bars":["C4:4"]}]})");
  const auto file = std::filesystem::temp_directory_path() / ("tides-scene-clips-" + std::to_string(getpid()) + ".json");
  // The effect is named before the music, so file order alone would give the wrong result. "click"
  // also appears as a text value, which must not list it twice, and "not_a_clip" is left out
  // because the library does not hold it.
  std::ofstream(file) << R"({"objects": [
      {"name": "click", "components": [{"type": "SoundSource", "clip": "click"}]},
      {"name": "music", "components": [{"type": "SoundSource", "clip": "theme", "play_on_awake": true},
                                       {"type": "Text", "text": "click"}]},
      {"name": "other", "components": [{"type": "Image", "sprite": "not_a_clip"}]}]})";
  EXPECT_EQ(engine::clips_named_in_scene(file, library), (std::vector<std::string>{"theme", "click"}));
  // Opening the stream again truncates the file, so only the broken JSON remains.
  std::ofstream(file) << "{ not json";
  EXPECT_TRUE(engine::clips_named_in_scene(file, library).empty());
  EXPECT_TRUE(engine::clips_named_in_scene(file.string() + ".missing", library).empty());
  std::filesystem::remove(file);
}

}  // namespace

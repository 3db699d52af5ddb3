// Damaged or hostile scene files end in one clear error, never a crash:
// prefabs that include themselves, objects nested without end. Files kept
// parsed between loads (or ahead of them) are still read afresh once their
// bytes change.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/clip_library.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/json_file_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/save/pref_store.h"
#include "engine/save/temp_dir.h"

namespace {

using nlohmann::json;

// Each test gets its own asset folder and engine, writes scene and prefab files, loads a scene and
// looks at the error text or the objects built.
class SceneLimits : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the folder, store and audio exist before engine_
  // takes them. The subfolders are made here because ofstream does not create them and write()
  // would leave no file.
  SceneLimits() : audio_(clips_), engine_(engine::AssetPaths{assets_.path()}, store_, audio_, engine::WallClock::fixed(0)) {
    std::filesystem::create_directories(assets_.path() / "scenes");
    std::filesystem::create_directories(assets_.path() / "prefabs");
  }
  // Shuts down while the members the engine was built with still exist.
  ~SceneLimits() override { engine_.shutdown(); }

  void write(const std::string& folder, const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // load follows. An existing file is replaced.
    std::ofstream(assets_.path() / folder / (name + ".json")) << text;
  }
  /// The load error of scene "test", or "" when it loads.
  std::string load_error() {
    // Only SceneError becomes text; another exception type escapes and fails the test.
    try {
      engine_.load_scene_now("test");
    } catch (const engine::SceneError& e) {
      return e.what();
    }
    return "";
  }

  store_test::TempDir assets_;
  engine::PrefStore store_;
  engine::ClipLibrary clips_;
  engine::NullAudioBackend audio_;
  engine::Engine engine_;
};

/// A scene of `depth` objects, each the only child of the one before, as text
/// (printing a deep json value would itself recurse once per level).
std::string nested_objects(int depth) {
  std::string text = R"({"objects":[)";
  // Each round opens an object and its children array, and the second loop closes them in pairs.
  // Depth 1 gives {"objects":[{"name":"o0","children":[]}]}.
  for (int i = 0; i < depth; ++i) text += R"({"name":"o)" + std::to_string(i) + R"(","children":[)";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text + "]}";
}

TEST_F(SceneLimits, PrefabCyclesNameTheSceneTheObjectAndTheChain) {
  struct Case {
    const char* what;
    // The scene includes the first prefab listed, so the expected chain starts with it.
    std::vector<std::pair<std::string, std::string>> prefabs;
    const char* expected;
  };
  const Case cases[] = {
      {"a prefab that holds itself", {{"loop", R"({"name":"loop","children":[{"prefab":"loop"}]})"}},
       "prefab 'loop' includes itself (loop > loop)"},
      {"two prefabs that hold each other",
       {{"a", R"({"name":"a","children":[{"prefab":"b","name":"inner"}]})"}, {"b", R"({"name":"b","children":[{"prefab":"a"}]})"}},
       "prefab 'a' includes itself (a > b > a)"},
  };
  for (const auto& c : cases) {
    for (const auto& [name, text] : c.prefabs) write("prefabs", name, text);
    write("scenes", "test", R"({"objects":[{"name":"root","children":[{"prefab":")" + c.prefabs.front().first + R"(","name":"first"}]}]})");
    const std::string error = load_error();
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    // The closing quote is left out so that a deeper path under root/first matches too.
    EXPECT_NE(error.find("scene 'test', object 'root/first"), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find("field 'prefab'"), std::string::npos) << c.what << ": " << error;
  }
}

// Only a prefab still being expanded may count towards a cycle; remembering each one ever seen
// would refuse the second leaf and the second pair.
TEST_F(SceneLimits, APrefabUsedTwiceSideBySideIsNoCycle) {
  write("prefabs", "leaf", R"({"name":"leaf"})");
  write("prefabs", "pair", R"({"name":"pair","children":[{"prefab":"leaf","name":"l1"},{"prefab":"leaf","name":"l2"}]})");
  write("scenes", "test", R"({"objects":[{"prefab":"pair"},{"prefab":"pair","name":"pair2"}]})");
  EXPECT_EQ(load_error(), "");
}

TEST_F(SceneLimits, DeepNestingIsRefusedWithOneLine) {
  struct Case {
    int depth;
    const char* expected;  // "" when it loads
  };
  // Names start at o0, so 32 objects end at o31 and o32 is the first refused. Each object adds two
  // JSON levels, itself and its children array: 33 objects make 68 with the outer two, below 200,
  // so the object limit answers. 20000 objects go past the JSON limit.
  const Case cases[] = {{32, ""}, {33, "/o32', field 'children': objects nest more than 32 levels deep"}, {20000, "more than 200 levels deep"}};
  for (const auto& c : cases) {
    write("scenes", "test", nested_objects(c.depth));
    const std::string error = load_error();
    if (*c.expected == '\0') {
      EXPECT_EQ(error, "") << c.depth;
    } else {
      EXPECT_NE(error.find(c.expected), std::string::npos) << c.depth << ": " << error;
      EXPECT_EQ(error.find('\n'), std::string::npos);
    }
  }
}

TEST_F(SceneLimits, DeepValuesInsideAFieldAreRefusedBeforeTheyArePrinted) {
  std::string deep(20000, '[');
  deep += std::string(20000, ']');
  write("scenes", "test", R"({"objects":[{"name":"x","pos":)" + deep + "}]}");
  EXPECT_NE(load_error().find("scene 'test': test.json nests arrays and objects more than 200 levels deep"), std::string::npos);
  // The same from memory.
  json value = json::array();
  for (int i = 0; i < 5000; ++i) {
    json outer = json::array();
    // Moving the value into its wrapper avoids copying the whole nest in each of the 5000 rounds.
    outer.push_back(std::move(value));
    value = std::move(outer);
  }
  // build_scene takes the json directly, with no file to parse, so depth must be checked on this
  // way in as well.
  EXPECT_THROW(engine::build_scene(engine_, "mem", json{{"objects", json::array({{{"name", "x"}, {"pos", value}}})}}),
               engine::SceneError);
}

TEST_F(SceneLimits, ANumberBeyondDoubleRangeIsALoadError) {
  // 1e400 is well-formed as text but above the largest double, about 1.8e308, so it is refused
  // while parsing.
  write("scenes", "test", R"({"objects":[{"name":"x","pos":[1e400,0]}]})");
  EXPECT_NE(load_error().find("scene 'test': test.json is not valid JSON"), std::string::npos);
}

TEST_F(SceneLimits, ControlCharactersInNamesKeepTheErrorOnOneLine) {
  // In the raw string \n stays two characters, which JSON decodes to a real line break in the
  // name. The unknown type forces an error that quotes that name.
  write("scenes", "test", R"({"objects":[{"name":"bad\nname","components":[{"type":"Nope"}]}]})");
  const std::string error = load_error();
  EXPECT_NE(error.find("bad?name"), std::string::npos) << error;
  EXPECT_NE(error.find("unknown component type 'Nope'"), std::string::npos) << error;
}

TEST_F(SceneLimits, AFileRewrittenBetweenLoadsIsReadAfresh) {
  // Same length, written at once: a time stamp would not tell them apart.
  write("prefabs", "leaf", R"({"name":"aaaa"})");
  write("scenes", "test", R"({"objects":[{"prefab":"leaf"}]})");
  // ASSERT ends the test on a failed load, before scene() is dereferenced.
  ASSERT_EQ(load_error(), "");
  EXPECT_NE(engine_.scene()->find("aaaa"), nullptr);
  write("prefabs", "leaf", R"({"name":"bbbb"})");
  ASSERT_EQ(load_error(), "");
  EXPECT_EQ(engine_.scene()->find("aaaa"), nullptr);
  EXPECT_NE(engine_.scene()->find("bbbb"), nullptr);
  // The closing brace is missing: the error must show even though a good version was read earlier.
  write("prefabs", "leaf", R"({"name":"bbbb")");
  EXPECT_NE(load_error().find("leaf.json is not valid JSON"), std::string::npos);
}

TEST_F(SceneLimits, FilesReadAheadAreSharedYetCheckedAgainstTheirBytesAndErrorsWaitForTheLoad) {
  const auto scenes = assets_.path() / "scenes";
  const auto leaf = assets_.path() / "prefabs" / "leaf.json";
  write("prefabs", "leaf", R"({"name":"aaaa"})");
  write("scenes", "test", R"({"objects":[{"prefab":"leaf"}]})");
  write("scenes", "broken", R"({"objects":[)");
  // The broken and missing files must not throw here; the broken one reports its error when its
  // scene is loaded.
  engine::JsonReadAhead({scenes / "test.json", leaf, scenes / "broken.json", scenes / "missing.json"}).wait();

  auto& cache = engine::JsonFileCache::shared();
  // Comparing addresses tells a shared document from an equal copy.
  EXPECT_EQ(cache.read(leaf, "leaf").get(), cache.read(leaf, "leaf").get()) << "one document, not a copy per load";
  ASSERT_EQ(load_error(), "");
  EXPECT_NE(engine_.scene()->find("aaaa"), nullptr);
  // Same length as before, so the size cannot show that the document read ahead is out of date.
  write("prefabs", "leaf", R"({"name":"bbbb"})");
  ASSERT_EQ(load_error(), "");
  EXPECT_NE(engine_.scene()->find("bbbb"), nullptr);

  try {
    engine_.load_scene_now("broken");
    ADD_FAILURE() << "a broken file read ahead still fails its load";
  } catch (const engine::SceneError& e) {
    EXPECT_NE(std::string(e.what()).find("scene 'broken': broken.json is not valid JSON"), std::string::npos) << e.what();
  }
}

}  // namespace

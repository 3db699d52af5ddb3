// Every name that the game's code and its scene files use must exist: the
// operations, types and fields the scene files and prefabs name, and the
// objects, tags, operations, scenes and store keys the code names. Both are
// discovered by walking assets/scenes, assets/prefabs and src/game, so new
// scenes and new code are covered without touching this test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/builtin_types.h"
#include "engine/core/type_registry.h"
#include "game/register_types.h"
#include "support/headless_game.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// Where a name is used: "farm.json" or "src/game/farm/farm.cpp:12".
struct Use {
  std::string name;
  std::string where;
};

std::string read_file(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<fs::path> files_below(const fs::path& dir, const std::set<std::string>& extensions) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file() && extensions.count(entry.path().extension().string())) out.push_back(entry.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

/// What the scene files and prefabs hold.
struct AssetNames {
  std::set<std::string> objects;
  std::set<std::string> tags;
  std::set<std::string> scenes;
  std::vector<Use> types;         ///< component types
  std::vector<Use> fields;        ///< "Type.field", from components and prefab "set" entries
  std::vector<Use> calls;         ///< bound operations, "Type.operation"
};

void walk_asset(const json& node, const std::string& file, AssetNames& out) {
  if (node.is_array()) {
    for (const auto& e : node) walk_asset(e, file, out);
    return;
  }
  if (!node.is_object()) return;
  if (node.contains("name") && node["name"].is_string() &&
      (node.contains("components") || node.contains("children") || node.contains("prefab"))) {
    out.objects.insert(node["name"].get<std::string>());
  }
  if (auto tag = node.find("tag"); tag != node.end() && tag->is_string()) out.tags.insert(tag->get<std::string>());
  if (auto call = node.find("call"); call != node.end() && call->is_string()) out.calls.push_back({call->get<std::string>(), file});
  if (auto comps = node.find("components"); comps != node.end() && comps->is_array()) {
    for (const auto& c : *comps) {
      if (!c.is_object() || !c.contains("type")) continue;
      const std::string type = c["type"].get<std::string>();
      out.types.push_back({type, file});
      for (const auto& [key, value] : c.items()) {
        if (key != "type" && key != "enabled") out.fields.push_back({type + "." + key, file});
      }
    }
  }
  if (auto set = node.find("set"); set != node.end() && set->is_object()) {
    for (const auto& [target, value] : set->items()) {
      const auto slash = target.rfind('/');
      out.fields.push_back({slash == std::string::npos ? target : target.substr(slash + 1), file});
    }
  }
  for (const auto& [key, value] : node.items()) walk_asset(value, file, out);
}

AssetNames asset_names() {
  AssetNames names;
  const fs::path assets = testing_support::asset_dir();
  for (const char* folder : {"scenes", "prefabs"}) {
    for (const auto& file : files_below(assets / folder, {".json"})) {
      if (std::string(folder) == "scenes") names.scenes.insert(file.stem().string());
      walk_asset(json::parse(read_file(file)), file.filename().string(), names);
    }
  }
  return names;
}

/// Every match of `pattern` in the game's code, as (capture 1, capture 2, where).
struct CodeUse {
  std::string first, second, where;
};

std::vector<CodeUse> code_uses(const std::string& pattern) {
  const fs::path root = testing_support::asset_dir().parent_path();
  const std::regex re(pattern);
  std::vector<CodeUse> out;
  for (const auto& file : files_below(root / "src" / "game", {".h", ".cpp"})) {
    const std::string text = read_file(file);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) {
      const auto line = 1 + std::count(text.begin(), text.begin() + it->position(), '\n');
      const std::string where = fs::relative(file, root).string() + ":" + std::to_string(line);
      out.push_back({(*it)[1].str(), it->size() > 2 ? (*it)[2].str() : std::string(), where});
    }
  }
  return out;
}

class NamesInUse : public ::testing::Test {
 protected:
  NamesInUse() {
    engine::register_builtin_types(types);
    game::register_types(types);
  }
  bool has_field(const std::string& qualified) const {
    const auto dot = qualified.rfind('.');
    const engine::TypeInfo* type = dot == std::string::npos ? nullptr : types.find(qualified.substr(0, dot));
    return type && type->field(qualified.substr(dot + 1));
  }
  /// The objects the scene files make, and those the code makes or renames itself.
  std::set<std::string> known_objects() const {
    std::set<std::string> names = assets.objects;
    for (const auto& u : code_uses(R"re((?:create_object|set_name)\(\s*"([^"]+)\")re")) names.insert(u.first);
    return names;
  }

  engine::TypeRegistry types;
  const AssetNames assets = asset_names();
};

TEST_F(NamesInUse, SceneFilesNameOnlyKnownTypesFieldsAndOperations) {
  ASSERT_FALSE(assets.types.empty());
  for (const Use& u : assets.types) EXPECT_NE(types.find(u.name), nullptr) << u.where << ": unknown component type '" << u.name << "'";
  for (const Use& u : assets.fields) EXPECT_TRUE(has_field(u.name)) << u.where << ": unknown field '" << u.name << "'";
  ASSERT_FALSE(assets.calls.empty());
  for (const Use& u : assets.calls) EXPECT_NE(types.find_op(u.name), nullptr) << u.where << ": unknown operation '" << u.name << "'";
}

TEST_F(NamesInUse, OperationsTheCodeCallsByNameExist) {
  const auto calls = code_uses(R"re(call_on_object\(\s*"([^"]*)"\s*,\s*"([^"]*)")re");
  ASSERT_FALSE(calls.empty());
  for (const auto& u : calls) {
    const engine::OpInfo* op = types.find_op(u.second);
    EXPECT_TRUE(op && op->arg_kind == engine::OpArg::Kind::none) << u.where << ": no operation '" << u.second << "' without an argument";
  }
  for (const auto& u : code_uses(R"re(find_op\(\s*"([^"]*)")re")) {
    EXPECT_NE(types.find_op(u.first), nullptr) << u.where << ": no operation '" << u.first << "'";
  }
}

TEST_F(NamesInUse, ObjectsTheCodeLooksUpByNameExistInAScene) {
  const std::set<std::string> objects = known_objects();
  std::vector<CodeUse> lookups = code_uses(R"re((?:call_on_object|find_object)\(\s*"([^"]*)")re");
  for (const auto& u : code_uses(R"re(scene\(\)\s*(?:\.|->)\s*find\(\s*"([^"]*)")re")) lookups.push_back(u);
  ASSERT_FALSE(lookups.empty());
  for (const auto& u : lookups) {
    // A path names its last object.
    const std::string last = u.first.substr(u.first.rfind('/') + 1);
    EXPECT_TRUE(objects.count(last)) << u.where << ": no scene or prefab has an object named '" << last << "'";
  }
}

TEST_F(NamesInUse, TagsTheCodeComparesAreCarriedBySomeObjectAndTheOtherWayRound) {
  std::set<std::string> carried = assets.tags;
  for (const auto& u : code_uses(R"re(set_tag\(\s*"([^"]+)\")re")) carried.insert(u.first);
  std::set<std::string> compared;
  for (const auto& u : code_uses(R"re((?:compare_tag|find_all_with_tag)\(\s*"([^"]*)")re")) {
    compared.insert(u.first);
    EXPECT_TRUE(carried.count(u.first)) << u.where << ": no object carries the tag '" << u.first << "'";
  }
  // A tag no code compares can only be a misspelling.
  for (const std::string& tag : assets.tags) {
    EXPECT_TRUE(compared.count(tag)) << "a scene or prefab carries the tag '" << tag << "', which no code compares";
  }
}

TEST_F(NamesInUse, ScenesTheCodeLoadsExist) {
  const auto loads = code_uses(R"re(load_scene\(\s*"([^"]*)")re");
  ASSERT_FALSE(loads.empty());
  for (const auto& u : loads) EXPECT_TRUE(assets.scenes.count(u.first)) << u.where << ": no scene '" << u.first << "'";
}

TEST_F(NamesInUse, StoreKeysGoThroughTheKeyTable) {
  // A key written out at the call bypasses the table in state/player_save.h.
  for (const auto& u : code_uses(R"re(\b((?:get|set)_(?:int|float|string)|delete_key|has_key)\(\s*(?:std::string\(\s*)?")re")) {
    ADD_FAILURE() << u.where << ": " << u.first << " with a key written out; name it in the key table (namespace keys)";
  }
  // Each key in the table is one key: no two names for the same text.
  const std::string table = read_file(testing_support::asset_dir().parent_path() / "src/game/state/player_save.h");
  const std::regex entry(R"re(inline constexpr const char\* (\w+) = "([^"]*)";)re");
  std::map<std::string, std::string> by_text;
  for (auto it = std::sregex_iterator(table.begin(), table.end(), entry); it != std::sregex_iterator(); ++it) {
    const auto [at, fresh] = by_text.emplace((*it)[2].str(), (*it)[1].str());
    EXPECT_TRUE(fresh) << "the key table names \"" << (*it)[2] << "\" twice: " << at->second << " and " << (*it)[1];
  }
  EXPECT_GT(by_text.size(), 20u);
}

}  // namespace

// Every name that the game's code and its scene files use must exist: the
// operations, types and fields the scene files and prefabs name, and the
// objects, tags, operations, scenes and store keys the code names. Both are
// discovered by walking assets/scenes, assets/prefabs and src/game, so new
// scenes and new code are covered without touching this test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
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

/// A call in the game's code whose first arguments are string literals.
struct CodeUse {
  std::string function;
  std::string first, second;  ///< the literal arguments (second: empty when only one is read)
  std::string where;
};

bool identifier_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

/// At `at`, a string literal (after spaces, and optionally inside std::string(...)): its text.
std::optional<std::string> literal_at(const std::string& text, std::size_t& at) {
  auto skip_spaces = [&] {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  };
  skip_spaces();
  if (text.compare(at, 12, "std::string(") == 0) {
    at += 12;
    skip_spaces();
  }
  if (at >= text.size() || text[at] != '"') return std::nullopt;
  const std::size_t close = text.find('"', at + 1);
  if (close == std::string::npos) return std::nullopt;
  std::string value = text.substr(at + 1, close - at - 1);
  at = close + 1;
  return value;
}

/// Every call of one of `functions` in src/game whose first `literals` (1 or 2)
/// arguments are written out as string literals. Calls with computed names
/// are not names the code spells, so they are left out.
std::vector<CodeUse> code_uses(const std::vector<std::string>& functions, int literals = 1) {
  const fs::path root = testing_support::asset_dir().parent_path();
  std::vector<CodeUse> out;
  for (const auto& file : files_below(root / "src" / "game", {".h", ".cpp"})) {
    const std::string text = read_file(file);
    for (const std::string& f : functions) {
      for (std::size_t pos = text.find(f); pos != std::string::npos; pos = text.find(f, pos + 1)) {
        if (pos > 0 && identifier_char(text[pos - 1])) continue;
        std::size_t at = pos + f.size();
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        if (at >= text.size() || text[at] != '(') continue;
        ++at;
        CodeUse use{f, {}, {}, {}};
        const auto first = literal_at(text, at);
        if (!first) continue;
        use.first = *first;
        if (literals == 2) {
          while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
          if (at >= text.size() || text[at] != ',') continue;
          ++at;
          const auto second = literal_at(text, at);
          if (!second) continue;
          use.second = *second;
        }
        const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(pos), '\n');
        use.where = fs::relative(file, root).string() + ":" + std::to_string(line);
        out.push_back(std::move(use));
      }
    }
  }
  return out;
}

/// The key table's entries (`inline constexpr const char* name = "text";`), as text to name.
std::vector<std::pair<std::string, std::string>> key_table_entries(const std::string& header) {
  std::vector<std::pair<std::string, std::string>> out;
  const std::string lead = "inline constexpr const char* ";
  for (std::size_t pos = header.find(lead); pos != std::string::npos; pos = header.find(lead, pos + 1)) {
    const std::size_t name_at = pos + lead.size();
    const std::size_t eq = header.find(" = ", name_at);
    std::size_t at = eq + 3;
    if (eq == std::string::npos) continue;
    if (const auto value = literal_at(header, at)) out.emplace_back(*value, header.substr(name_at, eq - name_at));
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
    for (const auto& u : code_uses({"create_object", "set_name"})) names.insert(u.first);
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
  const auto calls = code_uses({"call_on_object"}, 2);
  ASSERT_FALSE(calls.empty());
  for (const auto& u : calls) {
    const engine::OpInfo* op = types.find_op(u.second);
    EXPECT_TRUE(op && op->arg_kind == engine::OpArg::Kind::none) << u.where << ": no operation '" << u.second << "' without an argument";
  }
  for (const auto& u : code_uses({"find_op"})) {
    EXPECT_NE(types.find_op(u.first), nullptr) << u.where << ": no operation '" << u.first << "'";
  }
}

TEST_F(NamesInUse, ObjectsTheCodeLooksUpByNameExistInAScene) {
  const std::set<std::string> objects = known_objects();
  std::vector<CodeUse> lookups = code_uses({"call_on_object", "find_object"});
  for (const auto& u : code_uses({"scene().find", "scene()->find"})) lookups.push_back(u);
  ASSERT_FALSE(lookups.empty());
  for (const auto& u : lookups) {
    // A path names its last object.
    const std::string last = u.first.substr(u.first.rfind('/') + 1);
    EXPECT_TRUE(objects.count(last)) << u.where << ": no scene or prefab has an object named '" << last << "'";
  }
}

TEST_F(NamesInUse, TagsTheCodeComparesAreCarriedBySomeObjectAndTheOtherWayRound) {
  std::set<std::string> carried = assets.tags;
  for (const auto& u : code_uses({"set_tag"})) carried.insert(u.first);
  std::set<std::string> compared;
  // A touch names the other object's tag with other_is.
  for (const auto& u : code_uses({"compare_tag", "find_all_with_tag", "other_is"})) {
    compared.insert(u.first);
    EXPECT_TRUE(carried.count(u.first)) << u.where << ": no object carries the tag '" << u.first << "'";
  }
  // A tag no code compares can only be a misspelling.
  for (const std::string& tag : assets.tags) {
    EXPECT_TRUE(compared.count(tag)) << "a scene or prefab carries the tag '" << tag << "', which no code compares";
  }
}

TEST_F(NamesInUse, ScenesTheCodeLoadsExist) {
  const auto loads = code_uses({"load_scene"});
  ASSERT_FALSE(loads.empty());
  for (const auto& u : loads) EXPECT_TRUE(assets.scenes.count(u.first)) << u.where << ": no scene '" << u.first << "'";
}

TEST_F(NamesInUse, StoreKeysGoThroughTheKeyTable) {
  // A key written out at the call bypasses the table in state/player_save.h.
  for (const auto& u : code_uses({"get_int", "get_float", "get_string", "set_int", "set_float", "set_string", "delete_key", "has_key"})) {
    ADD_FAILURE() << u.where << ": " << u.function << "(\"" << u.first << "\") writes a key out; name it in the key table (namespace keys)";
  }
  // Each key in the table is one key: no two names for the same text.
  const auto table = key_table_entries(read_file(testing_support::asset_dir().parent_path() / "src/game/state/player_save.h"));
  std::map<std::string, std::string> by_text;
  for (const auto& [text, name] : table) {
    const auto [at, fresh] = by_text.emplace(text, name);
    EXPECT_TRUE(fresh) << "the key table names \"" << text << "\" twice: " << at->second << " and " << name;
  }
  EXPECT_GT(by_text.size(), 20u);
}

}  // namespace

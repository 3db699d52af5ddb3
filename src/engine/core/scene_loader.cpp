/*
 * Turns scene JSON into a live Scene in two passes over a hidden tree. Builder::build() creates
 * objects and components depth first, expanding prefabs on the way, and resolve_fields() then
 * fills the component fields, when every object a path can name exists. Only after that is the
 * tree woken. Between the passes the builder holds raw pointers into the JSON, so the input
 * document and the expanded prefabs must outlive both. Field errors are rethrown as SceneError
 * with the scene and object they belong to, and build_scene() and load_scene_file() clean the text
 * of a SceneError on its way out.
 */
#include "engine/core/scene_loader.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/json_file_cache.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/ui/frame.h"

namespace engine {

using nlohmann::json;

namespace {

// Far beyond any scene we write, and well inside the stack: building, drawing
// and tearing down an object tree all recurse once per level.
constexpr int kMaxObjectDepth = 32;
// Prefabs placed inside prefabs, counted along one branch.
constexpr int kMaxPrefabDepth = 8;

/// The deepest nesting of arrays and objects in `root`, without recursing.
int json_depth(const json& root) {
  int deepest = 0;
  // An explicit stack replaces recursion, so hostile nesting cannot exhaust the call stack here. A
  // plain value counts 0 and {"a": [1]} counts 2: the object gives 1, the array inside it 2, and
  // the number adds nothing.
  std::vector<std::pair<const json*, int>> stack{{&root, 0}};
  while (!stack.empty()) {
    const auto [value, depth] = stack.back();
    stack.pop_back();
    if (!value->is_structured()) continue;
    deepest = std::max(deepest, depth + 1);
    // Stops at the first level past the limit, so for deeper data the result is kMaxJsonDepth + 1,
    // not the true depth.
    if (deepest > kMaxJsonDepth) return deepest;
    for (const auto& child : *value) stack.emplace_back(&child, depth + 1);
  }
  return deepest;
}

void check_json_depth(const json& data, const std::string& what) {
  if (json_depth(data) > kMaxJsonDepth) {
    throw SceneError(what + " nests arrays and objects more than " + std::to_string(kMaxJsonDepth) + " levels deep");
  }
}

// Control characters from a damaged file would split the one-line message.
std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // char may be signed, and then bytes from 0x80 up would compare below 0x20. The cast lets
    // multi-byte UTF-8 text through unchanged.
    const auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  return out;
}

// A component whose fields are still to be read. `data` points into the scene document or into an
// expanded prefab held by Builder::keep_; it is not a copy.
struct PendingComponent {
  Component* component;
  const TypeInfo* type;
  const json* data;
};

struct PendingObject {
  GameObject* object;
  std::vector<PendingComponent> components;
};

// Turns a path in a field into an object. "./x" is searched below the object that holds the
// component, "../x" is handed to that object's find() whole, and the rest goes through
// Scene::find(). A path that finds nothing throws instead of giving null, and resolve_fields()
// adds the location to the message.
class ObjectResolver final : public RefResolver {
 public:
  ObjectResolver(const Scene& scene, const TypeRegistry& types, GameObject* self)
      : scene_(scene), types_(types), self_(self) {}
  GameObject* object(const std::string& path) const override {
    GameObject* found = nullptr;
    if (path.rfind("./", 0) == 0) {
      found = self_->find(path.substr(2));
    } else if (path.rfind("../", 0) == 0) {
      found = self_->find(path);
    } else {
      found = scene_.find(path);
    }
    if (!found) throw FieldError("no object '" + path + "'");
    return found;
  }
  const TypeRegistry& registry() const override { return types_; }

 private:
  const Scene& scene_;
  const TypeRegistry& types_;
  GameObject* self_;
};

// A single number fills both parts, so 2 gives {2, 2}. Elements after the second are ignored,
// which lets callers read a third one themselves, as "pos" and "scale" do.
Vec2 read_vec2(const json& j, const char* what) {
  if (j.is_number()) return {j.get<float>(), j.get<float>()};
  if (!j.is_array() || j.size() < 2) throw FieldError(std::string("expected [x, y] for ") + what + ", got " + j.dump());
  return {j[0].get<float>(), j[1].get<float>()};
}

// Takes four numbers (min x, min y, max x, max y) or one of the names below. y grows upward:
// "top_stretch" gives min (0, 1) and max (1, 1), the full width along the parent's top edge.
// Another name or array length throws FieldError.
void read_anchor(const json& j, Transform& t) {
  if (j.is_array() && j.size() == 4) {
    t.anchor_min = {j[0].get<float>(), j[1].get<float>()};
    t.anchor_max = {j[2].get<float>(), j[3].get<float>()};
    return;
  }
  static const std::map<std::string, std::array<float, 4>, std::less<>> named = {
      {"center", {0.5f, 0.5f, 0.5f, 0.5f}}, {"stretch", {0, 0, 1, 1}},    {"top", {0.5f, 1, 0.5f, 1}},
      {"bottom", {0.5f, 0, 0.5f, 0}},       {"left", {0, 0.5f, 0, 0.5f}},  {"right", {1, 0.5f, 1, 0.5f}},
      {"top_left", {0, 1, 0, 1}},           {"top_right", {1, 1, 1, 1}},   {"bottom_left", {0, 0, 0, 0}},
      {"bottom_right", {1, 0, 1, 0}},       {"top_stretch", {0, 1, 1, 1}}, {"bottom_stretch", {0, 0, 1, 0}}};
  if (j.is_string()) {
    auto it = named.find(j.get<std::string>());
    if (it != named.end()) {
      t.anchor_min = {it->second[0], it->second[1]};
      t.anchor_max = {it->second[2], it->second[3]};
      return;
    }
  }
  throw FieldError("bad anchor " + j.dump());
}

/// Applies a prefab: the prefab file's object, with the entry's own keys on
/// top, and "set" patching fields below it: {"child/Type.field": value}.
json expand_prefab(const Engine& engine, const json& entry, const std::string& scene_name) {
  const std::string prefab = entry.at("prefab").get<std::string>();
  // A copy, because the cached document is shared and the changes below must not reach it.
  json merged = *JsonFileCache::shared().read(engine.assets().prefabs() / (prefab + ".json"),
                                              "scene '" + scene_name + "', prefab '" + prefab + "'");
  for (const auto& [key, value] : entry.items()) {
    // A key replaces the prefab's value whole: an entry with its own "components" drops the
    // prefab's list rather than adding to it. This runs before "set", whose patches therefore
    // apply to the merged result.
    if (key != "prefab" && key != "set") merged[key] = value;
  }
  if (auto set = entry.find("set"); set != entry.end()) {
    for (const auto& [target, value] : set->items()) {
      // "panel/icon/Image.color" splits at the last dot and the last slash before it: path
      // "panel/icon", type "Image", field "color". Without a slash, as in "Image.color", the path
      // is empty, the walk below takes no step and the prefab's own top object is patched.
      const auto dot = target.rfind('.');
      const auto slash = target.rfind('/', dot);
      if (dot == std::string::npos) throw FieldError("prefab '" + prefab + "': bad set target '" + target + "'");
      const std::string path = slash == std::string::npos ? "" : target.substr(0, slash);
      const std::string type = target.substr(slash == std::string::npos ? 0 : slash + 1, dot - (slash == std::string::npos ? 0 : slash + 1));
      const std::string field = target.substr(dot + 1);
      json* node = &merged;
      std::stringstream steps(path);
      for (std::string step; std::getline(steps, step, '/');) {
        json* next = nullptr;
        // Prefabs nested in this one are not expanded yet, so a path reaches only children written
        // out in the prefab file or the entry. Among children of the same name the last one wins.
        for (auto& child : (*node)["children"]) {
          if (child.value("name", "") == step) next = &child;
        }
        if (!next) throw FieldError("prefab '" + prefab + "': no child '" + path + "' for '" + target + "'");
        node = next;
      }
      json* component = nullptr;
      // Here too the last match wins when an object has several components of one type.
      for (auto& c : (*node)["components"]) {
        if (c.value("type", "") == type) component = &c;
      }
      if (!component) throw FieldError("prefab '" + prefab + "': no " + type + " for '" + target + "'");
      (*component)[field] = value;
    }
  }
  return merged;
}

// Holds the state shared by the two passes. Call build() for each top-level entry first, then
// resolve_fields() once.
class Builder {
 public:
  Builder(Engine& engine, Scene& scene) : engine_(engine), scene_(scene) {}

  /// `depth` counts the objects above this one; `prefabs` names the prefabs
  /// being expanded along this branch, outermost first.
  void build(const json& entry_in, GameObject* parent, int depth = 0, std::vector<std::string> prefabs = {}) {
    // Points at the entry itself or, for a prefab, at its expanded copy; everything after the
    // expansion reads through it.
    const json* entry = &entry_in;
    if (!entry_in.is_object()) throw SceneError(where(parent, "?") + ": an object entry is not a JSON object");
    // Top-level objects have depth 0, so depths 0 to 31 are accepted and the 32nd level below them
    // is refused.
    if (depth >= kMaxObjectDepth) {
      throw SceneError(where(parent, entry_in.value("name", "?")) + ", field 'children': objects nest more than " +
                       std::to_string(kMaxObjectDepth) + " levels deep");
    }
    if (entry_in.contains("prefab")) {
      const std::string entry_name = entry_in.value("name", "?");
      const json& prefab_field = entry_in.at("prefab");
      if (!prefab_field.is_string()) throw SceneError(where(parent, entry_name) + ", field 'prefab': not a prefab name");
      const std::string prefab = prefab_field.get<std::string>();
      // If A holds B and B holds A again, `prefabs` is [A, B] when A returns, and the message
      // shows "A > B > A". The list is passed by value, so siblings may use the same prefab
      // without being taken for a cycle.
      if (std::find(prefabs.begin(), prefabs.end(), prefab) != prefabs.end()) {
        std::string chain;
        for (const auto& p : prefabs) chain += p + " > ";
        throw SceneError(where(parent, entry_name) + ", field 'prefab': prefab '" + prefab + "' includes itself (" +
                         chain + prefab + ")");
      }
      if (prefabs.size() >= static_cast<std::size_t>(kMaxPrefabDepth)) {
        throw SceneError(where(parent, entry_name) + ", field 'prefab': prefabs nest more than " +
                         std::to_string(kMaxPrefabDepth) + " deep");
      }
      prefabs.push_back(prefab);
      try {
        // Each expansion sits in its own heap block, so pointers into it stay valid when keep_
        // grows.
        keep_.push_back(std::make_unique<json>(expand_prefab(engine_, entry_in, scene_.name())));
      } catch (const FieldError& e) {
        throw SceneError(where(parent, entry_name) + ": " + e.what());
      }
      entry = keep_.back().get();
      if (!entry->is_object()) throw SceneError(where(parent, entry_name) + ": prefab '" + prefab + "' is not a JSON object");
    }
    const std::string name = entry->value("name", "");
    if (name.empty()) throw SceneError(where(parent, "?") + ": an object has no name");
    GameObject* object = scene_.create_object(name, parent);
    try {
      // Must finish before the children are built, because their positions are computed from this
      // object's size and pivot.
      read_object(*entry, *object);
    } catch (const std::exception& e) {
      throw SceneError(where(object) + ": " + e.what());
    }
    // Runs after read_object(), so a Canvas takes the frame's size even if the entry gives a
    // "size", and before the children, which need the result.
    if (auto comps = entry->find("components"); comps != entry->end()) {
      for (const auto& c : *comps) {
        // A canvas spans the frame; its children are laid out against that.
        if (c.value("type", "") == "Canvas") object->transform().size_delta = {static_cast<float>(kFrameWidth), static_cast<float>(kFrameHeight)};
      }
    }
    PendingObject pending{object, {}};
    if (auto comps = entry->find("components"); comps != entry->end()) {
      for (const auto& c : *comps) {
        const std::string type_name = c.value("type", "");
        const TypeInfo* type = engine_.types().find(type_name);
        if (!type) throw SceneError(where(object) + ": unknown component type '" + type_name + "'");
        auto component = type->create();
        if (c.contains("enabled")) component->set_enabled(c.at("enabled").get<bool>());
        Component* placed = object->add_component(std::move(component));
        // Only the location of the data is kept; reading the fields now could fail on a path to an
        // object built later.
        pending.components.push_back({placed, type, &c});
      }
    }
    objects_.push_back(std::move(pending));
    if (auto children = entry->find("children"); children != entry->end()) {
      for (const auto& child : *children) build(child, object, depth + 1, prefabs);
    }
  }

  void resolve_fields() {
    // Follows build order, parents before children. Since the whole tree exists, a field may name
    // an object that appears later in the file.
    for (const auto& p : objects_) {
      for (const auto& c : p.components) {
        ObjectResolver resolver(scene_, engine_.types(), p.object);
        for (const auto& [key, value] : c.data->items()) {
          // build() has already used these two keys. Any other key must be a declared field, so a
          // misspelled one is an error rather than being ignored.
          if (key == "type" || key == "enabled") continue;
          const FieldInfo* field = c.type->field(key);
          // Only an error needs the object's path spelled out.
          const auto prefix = [&] { return where(p.object) + ", component '" + c.type->name + "', field '" + key + "'"; };
          if (!field) throw SceneError(prefix() + ": no such field");
          try {
            field->read(*c.component, value, resolver);
          } catch (const std::exception& e) {
            throw SceneError(prefix() + ": " + e.what());
          }
        }
      }
    }
  }

 private:
  std::string where(const GameObject* object) const {
    return "scene '" + scene_.name() + "', object '" + object->path() + "'";
  }
  // For entries that have no object yet: the path is put together from the parent's and the name
  // in the JSON.
  std::string where(const GameObject* parent, const std::string& name) const {
    return "scene '" + scene_.name() + "', object '" + (parent ? parent->path() + "/" : "") + name + "'";
  }

  void read_object(const json& e, GameObject& o) {
    if (e.contains("tag")) o.set_tag(e.at("tag").get<std::string>());
    if (e.contains("active")) o.set_active_self_quietly(e.at("active").get<bool>());
    Transform& t = o.transform();
    // Anchor and pivot are read before the position is worked out at the end, which depends on
    // both. A key that is absent leaves the object's current value.
    if (e.contains("anchor")) read_anchor(e.at("anchor"), t);
    if (e.contains("pivot")) t.pivot = read_vec2(e.at("pivot"), "pivot");
    if (e.contains("size")) t.size_delta = read_vec2(e.at("size"), "size");
    if (e.contains("rotation")) t.rotation = e.at("rotation").get<float>();
    if (e.contains("scale")) {
      const json& s = e.at("scale");
      const Vec2 xy = read_vec2(s, "scale");
      // z is 1 unless a third number is given, so a scale of 2 becomes (2, 2, 1).
      t.local_scale = {xy.x, xy.y, s.is_array() && s.size() == 3 ? s[2].get<float>() : 1.0f};
    }
    // "pos" is relative to the anchors, as laid out; the object keeps it as a
    // local position relative to the parent's pivot.
    Vec2 pos;
    float z = 0;
    if (e.contains("pos")) {
      const json& p = e.at("pos");
      pos = read_vec2(p, "pos");
      if (p.is_array() && p.size() == 3) z = p[2].get<float>();
    }
    const GameObject* parent = o.parent();
    const Vec2 parent_size = parent ? parent->rect_size() : Vec2{};
    const Vec2 parent_pivot = parent ? parent->transform().pivot : Vec2{0.5f, 0.5f};
    // The anchor point, measured from the parent's pivot. In a 200 x 100 parent with pivot (0.5,
    // 0.5), anchor "top_right" and own pivot (1, 1) give ((1 - 0.5) * 200, (1 - 0.5) * 100) =
    // (100, 50); a pos of [-10, -10] then lands at (90, 40). With stretched anchors the object's
    // own pivot picks the point between min and max.
    const Vec2 ref{(t.anchor_min.x + (t.anchor_max.x - t.anchor_min.x) * t.pivot.x - parent_pivot.x) * parent_size.x,
                   (t.anchor_min.y + (t.anchor_max.y - t.anchor_min.y) * t.pivot.y - parent_pivot.y) * parent_size.y};
    t.local_position = {ref.x + pos.x, ref.y + pos.y, z};
  }

  Engine& engine_;
  Scene& scene_;
  std::vector<PendingObject> objects_;
  std::vector<std::unique_ptr<json>> keep_;
};

}  // namespace

std::unique_ptr<Scene> build_scene(Engine& engine, const std::string& name, const json& data) {
  try {
    // Checked first, before the code below starts to recurse over the data.
    check_json_depth(data, "scene '" + name + "'");
    auto scene = std::make_unique<Scene>(engine, name);
    // Objects are built hidden, so nothing wakes up before every reference is set.
    scene->set_building(true);
    Builder builder(engine, *scene);
    // JSON errors such as a missing "objects" or a value of the wrong type become SceneError here.
    // If anything throws before the tree is woken, the partial scene is destroyed, and unload()
    // calls no on_destroy because no component has awoken.
    try {
      const json& objects = data.at("objects");
      if (!objects.is_array()) throw SceneError("scene '" + name + "': \"objects\" is not a list");
      for (const auto& entry : objects) builder.build(entry, nullptr);
    } catch (const json::exception& e) {
      throw SceneError("scene '" + name + "': " + e.what());
    }
    builder.resolve_fields();
    // The root has to be active again before its objects are woken.
    scene->set_building(false);
    scene->wake_all();
    return scene;
  } catch (const SceneError& e) {
    throw SceneError(printable(e.what()));
  }
}

std::unique_ptr<Scene> load_scene_file(Engine& engine, const std::string& name) {
  std::shared_ptr<const json> data;
  try {
    // The shared pointer keeps the document alive through build_scene(), whose builder points into
    // it.
    data = JsonFileCache::shared().read(engine.assets().scenes() / (name + ".json"), "scene '" + name + "'");
  } catch (const SceneError& e) {
    // Read errors arise before build_scene() is entered, so their text is cleaned here.
    throw SceneError(printable(e.what()));
  }
  return build_scene(engine, name, *data);
}

}  // namespace engine

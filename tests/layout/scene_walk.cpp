/*
 * Gives the layout tests their view of a scene: which scenes exist, the objects in them, where
 * each lands in the frame, and which objects component fields point at. Both the object list and
 * the reference map come from one depth-first walk over the scene's roots. The pointers returned
 * are borrowed from the scene and must not outlive it.
 */
#include "layout/scene_walk.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/render/scene_drawer.h"
#include "support/headless_game.h"

namespace layout {

FrameBox FrameBox::merged(const FrameBox& o) const {
  return {{std::min(min.x, o.min.x), std::min(min.y, o.min.y)}, {std::max(max.x, o.max.x), std::max(max.y, o.max.y)}};
}

std::vector<std::string> scene_names() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(testing_support::asset_dir() / "scenes")) {
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  }
  // Directory iteration has no fixed order; sorting keeps the test parameters in the same order
  // everywhere.
  std::sort(names.begin(), names.end());
  return names;
}

namespace {
void collect(engine::GameObject& o, std::vector<engine::GameObject*>& out) {
  out.push_back(&o);
  for (const auto& c : o.children()) collect(*c, out);
}
}  // namespace

std::vector<engine::GameObject*> all_objects(engine::Engine& engine) {
  std::vector<engine::GameObject*> out;
  for (const auto& r : engine.scene()->roots()) collect(*r, out);
  return out;
}

FrameBox frame_box(const engine::GameObject& object) {
  const engine::Affine m = engine::SceneDrawer::local_to_frame(object);
  const engine::Rect r = object.local_rect();
  // Starts inside out so that the first corner merged replaces both bounds. All four corners are
  // needed, since under a rotation any of them can be the outermost.
  FrameBox box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
  for (const engine::Vec2 corner : {r.min, r.max, engine::Vec2{r.min.x, r.max.y}, engine::Vec2{r.max.x, r.min.y}}) {
    const engine::Vec2 p = m.apply(corner);
    box = box.merged({p, p});
  }
  return box;
}

float frame_scale(const engine::GameObject& object) {
  const engine::Affine m = engine::SceneDrawer::local_to_frame(object);
  // Taking the length of the pair makes the scale independent of rotation: (0, 2) and (2, 0) both
  // give 2.
  return std::hypot(m.c, m.d);
}

std::string where(const std::string& scene, const engine::GameObject& object) { return scene + ": " + object.path(); }

std::map<std::string, std::vector<engine::GameObject*>> referenced_objects(engine::Engine& engine) {
  std::map<std::string, std::vector<engine::GameObject*>> out;
  for (engine::GameObject* o : all_objects(engine)) {
    for (const auto& c : o->components()) {
      const engine::TypeInfo* type = engine.types().find(*c);
      if (!type) continue;
      for (const engine::FieldInfo& f : type->fields) {
        // Only fields with a remap function can be listed this way; the others are passed over.
        if (!f.remap) continue;
        // Re-pointing every reference to itself lists them without changing any.
        auto& seen = out[type->name + "." + f.name];
        // Null references are left out but repeats are kept, and components of one type share a
        // list. A field that holds only nulls still has its key, with an empty list.
        f.remap(*c, [&seen](engine::GameObject* ref) {
          if (ref) seen.push_back(ref);
          return ref;
        });
      }
    }
  }
  return out;
}

}  // namespace layout

/*
 * Turns scenes into draw commands in frame coordinates, plus a list of areas that can be hit.
 * draw() picks one camera, paints the world roots of both scenes, then the canvas roots by
 * sort_order. Both go through draw_tree, which carries the transform down the tree and fills list_
 * and hits_. everything() instead builds a separate list through emit_all, without testing whether
 * objects are active or graphics enabled.
 */
#include "engine/render/scene_drawer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace engine {

namespace {

// Depth first, a parent before its children. An inactive object rules out its whole subtree, while
// a disabled camera still lets its children be searched.
const Camera* find_camera(const GameObject& object) {
  if (!object.active_in_hierarchy()) return nullptr;
  if (auto* cam = object.get_component<Camera>(); cam && cam->enabled()) return cam;
  for (const auto& c : object.children()) {
    if (auto* cam = find_camera(*c)) return cam;
  }
  return nullptr;
}

/// World units to frame units through the camera.
Affine world_to_frame(const Camera* camera) {
  if (!camera) return {};
  const float k = 1.0f / camera->units_per_frame_unit();
  const Affine to_world = camera->game_object().local_to_root();
  // Only the camera's position and zoom count, not its rotation. The camera's own position lands
  // on frame (0, 0): with k = 2 and the camera at x = 100, world x = 110 becomes 220 - 200 = 20.
  return Affine{k, 0, 0, k, -k * to_world.tx, -k * to_world.ty};
}

const Canvas* canvas_of(const GameObject& root) { return root.get_component<Canvas>(); }


// Takes disabled and inactive cameras too, in the order find_camera visits them, because camera_of
// tests those flags on each call.
void collect_cameras(const GameObject& object, std::vector<const Camera*>& out) {
  if (auto* cam = object.get_component<Camera>()) out.push_back(cam);
  for (const auto& c : object.children()) collect_cameras(*c, out);
}

}  // namespace

const Camera* SceneDrawer::camera_of(const Scene& scene, Cameras& known) {
  // The same camera find_camera gives, without walking the tree each frame.
  if (known.shape != scene.shape()) {
    known.in_order.clear();
    for (const auto& r : scene.roots()) collect_cameras(*r, known.in_order);
    known.shape = scene.shape();
  }
  for (const Camera* cam : known.in_order) {
    if (cam->enabled() && cam->game_object().active_in_hierarchy()) return cam;
  }
  return nullptr;
}

void SceneDrawer::draw(Scene* scene, Scene* persistent) {
  list_.commands.clear();
  hits_.clear();
  const Camera* camera = nullptr;
  if (scene) camera = camera_of(*scene, cameras_[0]);
  // The persistent scene's camera is only a fallback; whichever is chosen serves the world objects
  // of both scenes.
  if (!camera && persistent) camera = camera_of(*persistent, cameras_[1]);
  list_.clear_color = camera ? camera->background : Color{0, 0, 0, 1};
  const Affine world = world_to_frame(camera);
  // Canvas roots are held back so that they paint over the world objects of both scenes.
  std::vector<std::pair<const Canvas*, const GameObject*>> canvases;
  for (Scene* s : {scene, persistent}) {
    if (!s) continue;
    for (const auto& r : s->roots()) {
      if (!r->active_in_hierarchy()) continue;
      if (const Canvas* c = canvas_of(*r)) {
        canvases.emplace_back(c, r.get());
      } else {
        draw_tree(*r, world);
      }
    }
  }
  // Stable, so canvases with equal sort_order keep their root order, with those of the persistent
  // scene on top.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const auto& a, const auto& b) { return a.first->sort_order < b.first->sort_order; });
  for (const auto& [canvas, root] : canvases) draw_tree(*root, Affine{});
}

DrawList SceneDrawer::everything(const Scene& scene) const {
  DrawList all;
  const Camera* camera = nullptr;
  for (const auto& r : scene.roots()) {
    if (!camera) camera = find_camera(*r);
  }
  const Affine world = world_to_frame(camera);
  // A canvas root is laid out directly in frame units, so the camera does not apply to it.
  for (const auto& r : scene.roots()) emit_all(*r, canvas_of(*r) ? Affine{} : world, all.commands);
  return all;
}

// Static and writes only to `out`, so it can run without touching the list and hits of the current
// frame.
void SceneDrawer::emit_all(const GameObject& object, const Affine& parent_to_frame, std::vector<DrawCommand>& out) {
  const Affine to_frame = parent_to_frame * object.transform().local_matrix();
  for (const auto& c : object.components()) {
    const auto* image = component_cast<const Image>(c.get());
    if (image && !image->sprite.name.empty() && image->tinted_color().a <= 0) {
      // Invisible for now, as a picture about to fade in is: laid out opaque.
      Image opaque = *image;
      // Changes only the copy; the scene's own image keeps its colour and tint.
      opaque.color = Color{1, 1, 1, 1};
      opaque.set_tint(Color{1, 1, 1, 1});
      opaque.emit(out, to_frame);
    } else if (auto* g = component_cast<const Graphic>(c.get())) {
      g->emit(out, to_frame);
    }
  }
  for (const auto& child : object.children()) emit_all(*child, to_frame, out);
}

void SceneDrawer::draw_tree(const GameObject& object, const Affine& parent_to_frame) {
  if (!object.active_in_hierarchy()) return;
  const Affine to_frame = parent_to_frame * object.transform().local_matrix();
  for (const auto& c : object.components()) {
    auto* g = component_cast<const Graphic>(c.get());
    if (!g || !g->enabled()) continue;
    // An object's own graphics come before its children's, so children paint over their parent.
    g->emit(list_.commands, to_frame);
    if (g->raycast_target) {
      // The inverse takes a frame point back into the object's local space, where local_rect()
      // applies. Entries follow paint order, so later ones lie on top.
      hits_.push_back({const_cast<GameObject*>(&object), to_frame.inverse(), object.local_rect()});
    }
  }
  for (const auto& child : object.children()) draw_tree(*child, to_frame);
}

Affine SceneDrawer::local_to_frame(const GameObject& object) {
  // Screen-space objects hang under a canvas root; world objects go through the camera.
  const GameObject* root = &object;
  while (root->parent()) root = root->parent();
  // Under a canvas root, root space already is frame space; otherwise the camera's transform is
  // applied after this one.
  const Affine to_root = object.local_to_root();
  if (canvas_of(*root)) return to_root;
  const Camera* camera = nullptr;
  for (const auto& r : object.scene().roots()) {
    if (!camera) camera = find_camera(*r);
  }
  return world_to_frame(camera) * to_root;
}

Vec2 SceneDrawer::frame_position_of(const GameObject& object) {
  // The centre is taken in local space and then transformed, so it stays right for a rotated or
  // scaled object.
  return local_to_frame(object).apply(object.local_rect().center());
}

}  // namespace engine

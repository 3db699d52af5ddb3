#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/transform.h"
#include "engine/render/draw_list.h"

namespace engine {

class Camera;
class GameObject;
class Scene;

/// A drawn graphic that can catch the pointer, in draw order.
struct HitTarget {
  GameObject* object;
  Affine frame_to_local;
  Rect local_rect;
};

/// Turns the shown objects of the scenes into a draw list: the world through
/// the scene's camera first, then each canvas by sort order; children over
/// their parents. Also records the hit targets for the pointer.
class SceneDrawer {
 public:
  void draw(Scene* scene, Scene* persistent);
  const DrawList& list() const { return list_; }
  /// What `scene` would draw if every object and graphic were shown, laid out
  /// as they stand now (hit targets untouched): the pictures it may need.
  DrawList everything(const Scene& scene) const;
  const std::vector<HitTarget>& hit_targets() const { return hits_; }
  /// The object's rectangle centre in frame units, as last drawn or laid out.
  static Vec2 frame_position_of(const GameObject& object);
  /// Local units of `object` to frame units (centre origin, y up).
  static Affine local_to_frame(const GameObject& object);
  /// A frame point (e.g. the pointer) in `object`'s local units.
  static Vec2 frame_to_local(const GameObject& object, Vec2 frame_point) {
    return local_to_frame(object).inverse().apply(frame_point);
  }

 private:
  /// Every camera of a scene (each object's first), depth first, for one shape of its tree.
  struct Cameras {
    std::uint64_t shape = 0;
    std::vector<const Camera*> in_order;
  };
  /// The camera a frame is seen through: the first active and enabled one.
  const Camera* camera_of(const Scene& scene, Cameras& known);
  void draw_tree(const GameObject& object, const Affine& parent_to_frame);
  static void emit_all(const GameObject& object, const Affine& parent_to_frame, std::vector<DrawCommand>& out);

  DrawList list_;
  std::vector<HitTarget> hits_;
  std::array<Cameras, 2> cameras_;  ///< the scene's and the persistent scene's
};

}  // namespace engine

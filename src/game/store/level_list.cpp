#include "game/store/level_list.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace game {

namespace {

/// The object's rectangle in the units of its scene root (no rotation in the store).
engine::Rect rect_in_root(const engine::GameObject& o) {
  const engine::Rect local = o.local_rect();
  const engine::Affine m = o.local_to_root();
  const engine::Vec2 a = m.apply(local.min);
  const engine::Vec2 b = m.apply(local.max);
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

/// Vertical fills start at the bottom (0) or at the top (1).
constexpr int kFromBottom = 0;
constexpr int kFromTop = 1;

}  // namespace

void stack_levels(engine::GameObject& list, int count) {
  if (count < 1) return;
  const engine::Rect r = list.local_rect();
  const float step = r.size().y / static_cast<float>(count);
  const auto& levels = list.children();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    engine::Transform& t = levels[i]->transform();
    t.anchor_min = t.anchor_max = {0.5f, 0.5f};
    t.local_position = {0, r.max.y - (static_cast<float>(i) + 0.5f) * step, 0};
  }
}

void crop_to_window(engine::GameObject& list) {
  const engine::GameObject* window = list.parent();
  if (!window) return;
  const engine::Rect w = rect_in_root(*window);
  for (const auto& level : list.children()) {
    auto* picture = level->get_component<engine::Image>();
    if (!picture) continue;
    const engine::Rect c = rect_in_root(*level);
    const float height = c.max.y - c.min.y;
    if (height <= 0) continue;
    const float inside = std::max(0.0f, std::min(c.max.y, w.max.y) - std::max(c.min.y, w.min.y));
    picture->fill_method = engine::FillMethod::vertical;
    picture->fill_amount = std::min(1.0f, inside / height);
    // A level above the window shows its bottom, one below it its top.
    picture->fill_origin = c.center().y > w.center().y ? kFromBottom : kFromTop;
  }
}

}  // namespace game

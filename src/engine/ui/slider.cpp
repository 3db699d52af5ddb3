/*
 * Converts pointer positions to values, and values to handle and fill placement. Pointer input is
 * mapped into the object's local rectangle and passed to set_value(), which limits it and lays out
 * the parts; listeners are then called if the value changed. Since update() repeats the layout, a
 * value written directly to the field shows as well.
 */
#include "engine/ui/slider.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/scene_drawer.h"
#include "engine/ui/image.h"

namespace engine {

void Slider::describe(TypeBuilder<Slider>& t) {
  t.field("value", &Slider::value)
      .field("min_value", &Slider::min_value)
      .field("max_value", &Slider::max_value)
      .field("interactable", &Slider::interactable)
      .field("fill_rect", &Slider::fill_rect)
      .field("handle_rect", &Slider::handle_rect)
      .field("on_value_changed", &Slider::on_value_changed);
}

float Slider::normalized() const {
  // A range of 10 to 20 with value 15 gives 0.5; an empty or reversed range gives 0 and avoids
  // dividing by zero.
  return max_value > min_value ? (value - min_value) / (max_value - min_value) : 0.0f;
}

void Slider::set_value(float v) {
  // std::clamp needs its lower bound first, so the ends are sorted in case min_value is above
  // max_value.
  value = std::clamp(v, std::min(min_value, max_value), std::max(min_value, max_value));
  layout();
}

void Slider::set_from_pointer(Vec2 frame_point) {
  if (!interactable) return;
  const Rect r = game_object().local_rect();
  const Vec2 p = SceneDrawer::frame_to_local(game_object(), frame_point);
  const float t = r.size().x > 0 ? std::clamp((p.x - r.min.x) / r.size().x, 0.0f, 1.0f) : 0.0f;
  const float before = value;
  set_value(min_value + t * (max_value - min_value));
  if (value != before) {
    // The list is copied because a callback may change on_value_changed while it is being walked.
    const auto calls = on_value_changed;
    for (const auto& c : calls) c.invoke();
  }
}

void Slider::layout() {
  const float t = normalized();
  auto* fill_image = fill_rect ? fill_rect->get_component<Image>() : nullptr;
  if (fill_image && fill_image->fill_method != FillMethod::none) {
    // A fill picture cut by its fill amount keeps its shape; a stretched one would squash.
    fill_image->fill_amount = t;
  } else if (fill_rect) {
    fill_rect->transform().anchor_min.x = 0;
    fill_rect->transform().anchor_max.x = t;
    // Keep the fill's left edge on the track's left edge as it grows.
    fill_rect->transform().pivot.x = 0;
    // On a track 200 wide with pivot 0.5 this is -100.
    fill_rect->transform().local_position.x = -game_object().rect_size().x * game_object().transform().pivot.x;
  }
  if (handle_rect) {
    const Vec2 size = game_object().rect_size();
    // On the same track, t of 0.75 puts the handle at 50.
    handle_rect->transform().local_position.x = (t - game_object().transform().pivot.x) * size.x;
  }
}

void Scrollbar::describe(TypeBuilder<Scrollbar>& t) {
  t.field("value", &Scrollbar::value)
      .field("size", &Scrollbar::size)
      .field("interactable", &Scrollbar::interactable)
      .field("handle_rect", &Scrollbar::handle_rect)
      .field("on_value_changed", &Scrollbar::on_value_changed);
}

void Scrollbar::set_value(float v) {
  value = std::clamp(v, 0.0f, 1.0f);
  layout();
}

void Scrollbar::on_drag(const PointerEventData& e) {
  if (!interactable) return;
  const Rect r = game_object().local_rect();
  const Vec2 p = SceneDrawer::frame_to_local(game_object(), e.position);
  const float travel = r.size().x * (1 - size);
  // The handle's centre follows the pointer, so half its width comes off first: on a track of 100
  // with size 0.5, travel is 50 and a pointer 60 from the left gives (60 - 25) / 50 = 0.7.
  const float t = travel > 0 ? std::clamp((p.x - r.min.x - r.size().x * size / 2) / travel, 0.0f, 1.0f) : 0.0f;
  const float before = value;
  set_value(t);
  if (value != before) {
    const auto calls = on_value_changed;
    for (const auto& c : calls) c.invoke();
  }
}

void Scrollbar::layout() {
  if (!handle_rect) return;
  const Vec2 track = game_object().rect_size();
  const float travel = track.x * (1 - size);
  const float left = -track.x * game_object().transform().pivot.x;
  // The inverse of on_drag(): with pivot 0.5 the same track gives -50 + 25 + 0.7 * 50 = 10, which
  // is 60 from the left.
  handle_rect->transform().local_position.x = left + track.x * size / 2 + value * travel;
}

}  // namespace engine

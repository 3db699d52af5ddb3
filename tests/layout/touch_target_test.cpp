// Every control of every scene can be hit by a fingertip: its hit area, the
// pictures that pass their taps to it, is at least 84 x 84 logical pixels
// (7.6 mm on a 6-inch phone) as the scene files lay it out. New scenes are
// checked as soon as their files exist.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"
#include "layout/scene_walk.h"
#include "support/headless_game.h"

namespace {

constexpr float kFingertip = 84;

bool is_control(const engine::GameObject& o) {
  for (const auto& c : o.components()) {
    const engine::Component* p = c.get();
    if (dynamic_cast<const engine::PointerDownHandler*>(p) || dynamic_cast<const engine::PointerClickHandler*>(p) ||
        dynamic_cast<const engine::DragHandler*>(p) || dynamic_cast<const engine::PointerUpHandler*>(p)) {
      return true;
    }
  }
  return false;
}

bool catches_the_pointer(const engine::GameObject& o) {
  for (const auto& c : o.components()) {
    if (auto* g = dynamic_cast<const engine::Graphic*>(c.get()); g && g->raycast_target && g->enabled()) return true;
  }
  return false;
}

/// The frame area whose taps reach `control`: its own pictures and those of
/// its children that are not controls of their own.
void hit_area(const engine::GameObject& o, bool is_root, std::optional<layout::FrameBox>& area) {
  if (!is_root && is_control(o)) return;
  if (catches_the_pointer(o)) {
    const layout::FrameBox b = layout::frame_box(o);
    area = area ? area->merged(b) : b;
  }
  for (const auto& c : o.children()) hit_area(*c, false, area);
}

class TouchTargets : public ::testing::TestWithParam<std::string> {};

TEST_P(TouchTargets, EveryControlIsAFingertipWide) {
  testing_support::HeadlessGame game;
  game.load(GetParam());
  const float least = kFingertip;
  std::ostringstream small;
  int controls = 0;
  for (engine::GameObject* o : layout::all_objects(game.engine())) {
    if (!is_control(*o)) continue;
    ++controls;
    std::optional<layout::FrameBox> area;
    hit_area(*o, true, area);
    const float w = area ? area->width() : 0, h = area ? area->height() : 0;
    if (w + 0.01f < least || h + 0.01f < least) {
      small << "\n  " << layout::where(GetParam(), *o) << ": " << w << " x " << h;
    }
  }
  EXPECT_TRUE(small.str().empty()) << "controls whose hit area is under " << least << " x " << least
                                   << " px:" << small.str();
  EXPECT_GT(controls, 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, TouchTargets, ::testing::ValuesIn(layout::scene_names()),
                         [](const auto& p) { return p.param; });

}  // namespace

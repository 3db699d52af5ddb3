/*
 * Checks which control a pointer or the back key reaches. Buttons are bound to a counter on their
 * own object, so a click shows as a hit on that object and nowhere else. The tests lay out a
 * scene, run a frame, push input events and run further frames to have them handled, then compare
 * the counts. They cover overlap, disabled and hidden buttons, a camera, frames that are not
 * drawn, widened hit areas and the back key.
 */
#include <gtest/gtest.h>

#include "engine/render/scene_drawer.h"
#include "engine_fixture.h"

namespace {

using nlohmann::json;

class Counter : public engine::Component {
 public:
  int hits = 0;
  static void describe(engine::TypeBuilder<Counter>& t) { t.op("hit", &Counter::hit); }
  void hit() { ++hits; }
};

// The size extends evenly around the position: a button at {100, 0} covers x from 0 to 200 and y
// from -50 to 50. The target "./" binds the click to the button's own object, so several buttons
// can share this layout and still be counted apart.
json button(const std::string& name, json pos, bool interactable = true) {
  return {{"name", name},
          {"pos", pos},
          {"size", {200, 100}},
          {"components", json::array({{{"type", "Image"}},
                                      {{"type", "Counter"}},
                                      {{"type", "Button"},
                                       {"interactable", interactable},
                                       {"on_click", json::array({{{"target", "./"}, {"call", "Counter.hit"}}})}}})}};
}

class Pointer : public ::testing::Test, protected engine_test::EngineFixture {
 protected:
  Pointer() { engine().types().add<Counter>("Counter"); }
  // Press and release get a frame each, so the press has been handled before the release arrives.
  void tap(engine::Vec2 p) {
    engine().input().push_pointer(engine::Input::PointerEvent::Kind::down, p);
    frames(1);
    engine().input().push_pointer(engine::Input::PointerEvent::Kind::up, p);
    frames(1);
  }
  // Gives -1 for an absent object or counter, which no expected count matches.
  int hits(const char* name) {
    auto* o = engine().scene()->find(name);
    auto* c = o ? o->get_component<Counter>() : nullptr;
    return c ? c->hits : -1;
  }
};

TEST_F(Pointer, TheTopmostControlUnderTheFingerGetsTheClick) {
  // "top" is drawn after "under" and overlaps its right half.
  set_scene({{"objects", json::array({{{"name", "Canvas"},
                                      {"components", json::array({{{"type", "Canvas"}}})},
                                      {"children", json::array({button("under", {0, 0}), button("top", {100, 0})})}}})}});
  frames(1);
  EXPECT_EQ(engine().object_at({150, 0}), engine().scene()->find("top"));
  EXPECT_EQ(engine().object_at({-80, 0}), engine().scene()->find("under"));
  EXPECT_EQ(engine().object_at({500, 300}), nullptr);
  tap({150, 0});
  tap({-80, 0});
  EXPECT_EQ(hits("top"), 1);
  EXPECT_EQ(hits("under"), 1);
  tap({500, 300});
  // Still the two clicks from before: the tap on the empty spot reached neither button.
  EXPECT_EQ(hits("top") + hits("under"), 2);
}

TEST_F(Pointer, ADisabledOrHiddenButtonDoesNothing) {
  // The buttons lie 200 apart and are 100 high, so each tap below can concern only one of them.
  set_scene({{"objects", json::array({{{"name", "Canvas"},
                                      {"components", json::array({{{"type", "Canvas"}}})},
                                      {"children", json::array({button("off", {0, 0}, false), button("gone", {0, 200})})}}})}});
  engine().scene()->find("gone")->set_active(false);
  frames(1);
  tap({0, 0});
  tap({0, 200});
  EXPECT_EQ(hits("off"), 0);
  EXPECT_EQ(hits("gone"), 0);
}

TEST_F(Pointer, WorldObjectsAreHitThroughTheCamera) {
  set_scene({{"objects", json::array({{{"name", "cam"}, {"pos", {640, 0}}, {"components", json::array({{{"type", "Camera"}, {"size", 360}}})}},
                                     button("far", {740, 0})})}});
  frames(1);
  // The camera stands at x = 640 and the object at 740, so it appears 740 - 640 = 100 to the right
  // of the frame's centre.
  EXPECT_EQ(engine::SceneDrawer::frame_position_of(*engine().scene()->find("far")).x, 100.0f);
  tap({100, 0});
  EXPECT_EQ(hits("far"), 1);
}

TEST_F(Pointer, WithoutADrawEachFrameATapStillFindsWhatTheSceneShowsNow) {
  set_scene({{"objects", json::array({{{"name", "Canvas"},
                                      {"components", json::array({{{"type", "Canvas"}}})},
                                      {"children", json::array({button("left", {-300, 0}), button("right", {300, 0})})}}})}});
  engine().set_draw_each_frame(false);
  frames(3);
  // Moved and hidden between drawn frames: the hit test sees where they are now.
  engine().scene()->find("left")->transform().local_position = {0, 200, 0};
  // Hidden after the last frame that ran, so a hit test working from remembered positions would
  // still find it.
  engine().scene()->find("right")->set_active(false);
  frames(2);
  EXPECT_EQ(engine().object_at({0, 200}), engine().scene()->find("left"));
  EXPECT_EQ(engine().object_at({300, 0}), nullptr);
  tap({0, 200});
  tap({300, 0});
  EXPECT_EQ(hits("left"), 1);
  EXPECT_EQ(hits("right"), 0);
  // The picture of "left" is the one command; the hidden button adds none.
  EXPECT_EQ(engine().draw_list().commands.size(), 1u);
}

// A small button with a hit area stretched 60 px wider and taller than its
// 200 x 100 picture: a tap in the margin reaches it, one beyond does not.
TEST_F(Pointer, AHitAreaWidensWhereAFingerReachesItsControl) {
  json small = button("small", {0, 0});
  small["children"] = json::array(
      {{{"name", "touch"}, {"anchor", "stretch"}, {"size", {60, 60}}, {"components", json::array({{{"type", "HitArea"}}})}}});
  set_scene({{"objects", json::array({{{"name", "Canvas"},
                                      {"components", json::array({{{"type", "Canvas"}}})},
                                      {"children", json::array({small})}}})}});
  frames(1);
  // The stretched area is 200 + 60 wide and 100 + 60 high, so it reaches 130 to the side and 80
  // up. 125 and 75 lie inside it but outside the picture, while 135 and 85 lie beyond both.
  tap({125, 0});
  tap({0, 75});
  EXPECT_EQ(hits("small"), 2);
  tap({135, 0});
  tap({0, 85});
  EXPECT_EQ(hits("small"), 2);
  // It draws nothing of its own.
  int drawn = 0;
  // The button's picture has no sprite and is drawn as a solid, so the one expected here belongs
  // to the button and not to the hit area.
  for (const auto& c : engine().draw_list().commands) drawn += c.kind == engine::DrawCommand::Kind::solid ? 1 : 0;
  EXPECT_EQ(drawn, 1);
}

// Takes the control by value, so the caller's own description stays unmarked.
json marked(json control) {
  control["components"].push_back({{"type", "BackKey"}});
  return control;
}

// A picture with no button: it does nothing when tapped but keeps the finger from what lies below.
// It must come after the controls it is to cover, since later children are drawn on top.
json cover(const std::string& name, json pos, json size) {
  return {{"name", name}, {"pos", pos}, {"size", size}, {"components", json::array({{{"type", "Image"}}})}};
}

// The back key taps the topmost marked control a finger could reach: the one
// on top wins, a covered one is passed over, and a backdrop around a dialog
// is reachable at its edges.
TEST_F(Pointer, TheBackKeyTapsTheTopmostReachableMarkedControl) {
  const struct {
    const char* what;
    json children;
    int low, high;  // clicks the key gives "low" and "high"
  } cases[] = {
      {"the later one wins", json::array({marked(button("low", {0, 0})), marked(button("high", {300, 0}))}), 0, 1},
      {"an unmarked control is never tapped", json::array({marked(button("low", {0, 0})), button("high", {300, 0})}), 1, 0},
      {"a covered one is passed over",
       json::array({marked(button("low", {0, 0})), marked(button("high", {300, 0})), cover("sheet", {300, 0}, {400, 300})}), 1, 0},
      {"nothing reachable, nothing tapped",
       json::array({marked(button("low", {0, 0})), marked(button("high", {300, 0})), cover("sheet", {0, 0}, {2000, 2000})}), 0, 0},
      {"a backdrop behind its dialog", json::array({marked(button("low", {0, 0})), marked([] {
                                                     json b = button("high", {0, 0});
                                                     // The backdrop reaches 640 to the side and 360 up,
                                                     // the dialog only 300 and 200. The middle of "high"
                                                     // is covered but its edges are free, so a test of
                                                     // the centre alone would wrongly pass it over. "low"
                                                     // lies wholly beneath it.
                                                     b["size"] = {1280, 720};
                                                     return b;
                                                   }()),
                                                   cover("dialog", {0, 0}, {600, 400})}),
       0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scene for each row also brings new counters, so no clicks carry over from the row
    // before.
    set_scene({{"objects",
                json::array({{{"name", "Canvas"}, {"components", json::array({{{"type", "Canvas"}}})}, {"children", c.children}}})}});
    frames(1);
    engine().input().push_key(engine::Key::escape, true);
    frames(1);
    engine().input().push_key(engine::Key::escape, false);
    frames(2);
    // Read after the key has gone down and up again, so a row's numbers stand for one whole key
    // press.
    EXPECT_EQ(hits("low"), c.low);
    EXPECT_EQ(hits("high"), c.high);
  }
}

}  // namespace

/*
 * The first test compares the engine's component cast with dynamic_cast over a small family of
 * types, including an interface that is not itself a component. The second changes cameras in a
 * live scene and draws a frame after each change to see which one is used. Each camera clears to a
 * different pure colour, so one channel of the frame's clear colour identifies it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/component_cast.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine_fixture.h"

namespace {

using nlohmann::json;

struct Touchable {
  virtual ~Touchable() = default;
};
struct Shape : engine::Component {};
struct Square : Shape {};
struct TouchySquare : Square, Touchable {};  // the interface a second base, at an offset
struct Plain : engine::Component {};

// Comparing the pointers themselves, and not just whether they are null, also catches a wrong
// offset to a second base.
template <class T>
void expect_same_cast(const engine::Component& c) {
  // Twice: once filling the memo, once reading it.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(engine::component_cast<const T>(&c), dynamic_cast<const T*>(&c));
}

TEST(ComponentCast, GivesWhatDynamicCastGives) {
  const Shape shape;
  const Square square;
  const TouchySquare touchy;
  const Plain plain;
  // The casts give the list one element type, which the braced loop needs. The objects' dynamic
  // types stay different, so each meets both matching and failing targets.
  for (const engine::Component* c : {static_cast<const engine::Component*>(&shape), static_cast<const engine::Component*>(&square),
                                     static_cast<const engine::Component*>(&touchy), static_cast<const engine::Component*>(&plain)}) {
    expect_same_cast<Shape>(*c);
    expect_same_cast<Square>(*c);
    expect_same_cast<TouchySquare>(*c);
    expect_same_cast<Touchable>(*c);
    expect_same_cast<Plain>(*c);
  }
  // Two null results would also count as equal above, so this makes sure the cast to the interface
  // really succeeds.
  EXPECT_NE(engine::component_cast<Touchable>(&touchy), nullptr);
  EXPECT_EQ(engine::component_cast<Shape>(nullptr), nullptr);
}

/// The camera a frame is drawn through, told by its background colour.
class FrameCamera : public ::testing::Test, protected engine_test::EngineFixture {
 protected:
  FrameCamera() {
    auto camera = [](const char* name, const char* colour, bool enabled) {
      return json{{"name", name},
                  {"components", json::array({{{"type", "Camera"}, {"background", colour}, {"enabled", enabled}}})}};
    };
    // The holder comes first and has no camera yet; its place in the order matters when one is
    // added later.
    set_scene({{"objects", json::array({{{"name", "holder"}},
                                        camera("first", "#ff0000", false),
                                        camera("second", "#00ff00", true)})}});
    frames(1);
  }
  engine::GameObject& object(const char* name) {
    engine::GameObject* o = engine().scene()->find(name);
    // Throwing with the name makes a misspelt object fail the test clearly instead of crashing on
    // a null pointer.
    if (!o) throw std::logic_error(name);
    return *o;
  }
  engine::Color drawn_background() {
    // A frame has to be drawn first, because the draw list still describes the scene as it stood
    // at the previous frame.
    frames(1);
    return engine().draw_list().clear_color;
  }
};

TEST_F(FrameCamera, IsTheFirstActiveEnabledCameraAsTheSceneStandsNow) {
  EXPECT_EQ(drawn_background().g, 1.0f) << "the first camera is disabled";
  object("first").get_component<engine::Camera>()->set_enabled(true);
  EXPECT_EQ(drawn_background().r, 1.0f);
  // The camera component stays enabled here; its object being inactive is enough to pass the
  // choice on to the second camera.
  object("first").set_active(false);
  EXPECT_EQ(drawn_background().g, 1.0f);
  // A camera added to an object before both takes over.
  auto* added = object("holder").add_component<engine::Camera>();
  added->background = {0, 0, 1, 1};
  EXPECT_EQ(drawn_background().b, 1.0f);
}

}  // namespace

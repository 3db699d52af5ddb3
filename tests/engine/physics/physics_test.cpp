/*
 * Drives the engine's 2D physics through small JSON scenes and checks motion, touch events, box
 * bounds and the life of a scene's physics world. A test loads a scene, may give an object's
 * TouchLog an act, advances by fixed physics steps, then reads positions, velocities or the log.
 * TouchLog is a component in those scenes, so its handlers are called by the engine during a step.
 * The components write to one static log, which keeps the order of calls across objects and must
 * be emptied between checks. An act has to be set after the scene is loaded, since it is stored on
 * the loaded component.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/placement.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/trigger_handler.h"
#include "../core/engine_fixture.h"

namespace {

using nlohmann::json;

/// Logs the touches its object is told about as "<object> <kind> <other tag>",
/// and can act on them as a game handler would.
class TouchLog : public engine::Component, public engine::TriggerHandler {
 public:
  // Shared by the TouchLog components, so one list shows the order in which the two sides of a
  // touch are told. It outlives a test, hence the clear in the fixture's constructor.
  static inline std::vector<std::string> log;
  enum class Act { none, switch_off, destroy, hide_other };
  Act on_begin = Act::none;

  static void describe(engine::TypeBuilder<TouchLog>&) {}
  void on_trigger_begin(const engine::TriggerContact& c) override {
    // Noted before acting, so the begin is in the log even when the act ends the touch or destroys
    // the object.
    note("begin", c);
    if (on_begin == Act::switch_off) c.collider->set_enabled(false);
    if (on_begin == Act::destroy) scene().destroy(&game_object());
    if (on_begin == Act::hide_other) c.other->set_active(false);
  }
  void on_trigger_stay(const engine::TriggerContact& c) override { note("stay", c); }
  void on_trigger_end(const engine::TriggerContact& c) override {
    // The other object may be null by the time a touch ends, which gets its own kind in the log.
    // The tag comes with the contact, so note() can still name the other side.
    note(c.other ? "end" : "end(gone)", c);
  }

 private:
  void note(const char* kind, const engine::TriggerContact& c) {
    log.push_back(game_object().name() + " " + kind + " " + std::string(c.other_tag));
  }
};

// An object whose 1 x 1 collider is scaled by 100, so it reaches 50 units to each side of its
// position. Two of them along x touch when their centres are clearly less than 100 apart.
json box(const std::string& name, const std::string& tag, float x, float y, json extra = json::array()) {
  json components = {{{"type", "BoxCollider2D"}, {"size", {1, 1}}}, {{"type", "TouchLog"}}};
  for (auto& c : extra) components.push_back(c);
  return {{"name", name}, {"tag", tag}, {"pos", {x, y}}, {"scale", {100, 100}}, {"components", components}};
}

class Physics : public ::testing::Test, protected engine_test::EngineFixture {
 protected:
  Physics() {
    TouchLog::log.clear();
    // Has to be registered before a scene is set, under the same name that box() writes as the
    // component's type.
    engine().types().add<TouchLog>("TouchLog");
  }
  /// Steps of exactly one physics step each.
  void steps(int n) {
    for (int i = 0; i < n; ++i) engine().step(engine::Engine::kPhysicsStep);
  }
  // Throws instead of returning null, so a misspelt name fails the test with that name in the
  // message.
  engine::GameObject& object(const std::string& name) {
    engine::GameObject* o = engine().find_object(name);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  template <class T>
  T& component(const std::string& name) {
    T* c = object(name).get_component<T>();
    if (!c) throw std::runtime_error("no such component on " + name);
    return *c;
  }
  engine::Rigidbody2D& body(const std::string& name) { return component<engine::Rigidbody2D>(name); }
  void act(const std::string& name, TouchLog::Act a) { component<TouchLog>(name).on_begin = a; }
  // Hands over the entries and leaves the log empty, so the next check sees just the touches
  // reported since this call.
  std::vector<std::string> take_log() { return std::exchange(TouchLog::log, {}); }
};

// The hello world of a physics engine: a body falls under gravity for one
// second of steps, by semi-implicit Euler: y = g * dt^2 * n (n + 1) / 2.
TEST_F(Physics, ABodyFallsUnderGravityStepByStep) {
  set_scene({{"objects", {{{"name", "stone"}, {"components", {{{"type", "Rigidbody2D"}}}}}}}});
  steps(50);
  const double g = engine::PhysicsWorld::kGravity.y, dt = engine::Engine::kPhysicsStep;
  // Velocity is updated before position, so step k moves the body by g * dt^2 * k. Over 50 steps
  // that sums to 1275 * 0.0004 = 0.51 g, a little more than the 0.5 g of the continuous formula.
  EXPECT_NEAR(engine::world_position(object("stone")).y, g * dt * dt * 50 * 51 / 2, 0.05);
  EXPECT_NEAR(body("stone").velocity().y, g * dt * 50, 0.01);
}

// A force added once per 60 Hz frame acts on the next 50 Hz step; two frames
// without a step between them add up, so a second of frames gives 1.2 F s.
TEST_F(Physics, AForceAddedEveryFrameActsOnEveryStep) {
  set_scene({{"objects",
              {{{"name", "diver"},
                {"components", {{{"type", "Rigidbody2D"}, {"mass", 2}, {"gravity_scale", 0}}}}}}}});
  for (int i = 0; i < 60; ++i) {
    body("diver").add_force({100, 0});
    frames(1);
  }
  // The 60 forces of 100 act for 0.02 s each, an impulse of 120, which a mass of 2 turns into a
  // velocity of 60.
  EXPECT_NEAR(body("diver").velocity().x, 1.2 * 100 / 2, 1e-3);
  EXPECT_EQ(body("diver").velocity().y, 0);
}

TEST_F(Physics, DragScalesTheVelocityEachStep) {
  set_scene({{"objects",
              {{{"name", "diver"},
                {"components", {{{"type", "Rigidbody2D"}, {"linear_drag", 5}, {"gravity_scale", 0}}}}}}}});
  body("diver").set_velocity({100, 0});
  steps(10);
  // Each step divides the velocity by 1 + 0.02 * 5 = 1.1, so ten steps leave about 38.6 of the
  // 100.
  EXPECT_NEAR(body("diver").velocity().x, 100 * std::pow(1 / (1 + 0.02 * 5), 10), 1e-3);
}

TEST_F(Physics, MovingTheTransformPutsTheBodyThereKeepingItsVelocity) {
  set_scene({{"objects",
              {{{"name", "diver"}, {"components", {{{"type", "Rigidbody2D"}, {"gravity_scale", 0}}}}}}}});
  body("diver").set_velocity({50, 0});
  steps(1);
  // The first step has carried the body to x = 1. The move replaces that position, and the next
  // step adds 50 * 0.02 = 1 to the new one, giving 301.
  engine::set_world_position(object("diver"), {300, 40});
  steps(1);
  EXPECT_NEAR(engine::world_position(object("diver")).x, 301, 1e-3);
  EXPECT_NEAR(engine::world_position(object("diver")).y, 40, 1e-3);
}

TEST_F(Physics, TouchesBeginStayAndEndOnBothObjectsWithTheOtherTag) {
  set_scene({{"objects",
              {box("ball", "turn_ball", -300, 0), box("marker", "turn", 0, 0)}}});
  steps(1);
  EXPECT_TRUE(take_log().empty());
  // Now 60 apart, the two boxes overlap by 40.
  engine::set_world_position(object("ball"), {-60, 0});
  steps(1);
  // The step that begins a touch also reports its first stay, after both sides have heard the
  // begin.
  EXPECT_EQ(take_log(), (std::vector<std::string>{"ball begin turn", "marker begin turn_ball", "ball stay turn",
                                                  "marker stay turn_ball"}));
  steps(1);
  EXPECT_EQ(take_log(), (std::vector<std::string>{"ball stay turn", "marker stay turn_ball"}));
  engine::set_world_position(object("ball"), {-300, 0});
  steps(1);
  EXPECT_EQ(take_log(), (std::vector<std::string>{"ball end turn", "marker end turn_ball"}));
}

TEST_F(Physics, ABoxSwitchedOffInItsHandlerEndsAtOnceAndTouchesNoMore) {
  set_scene({{"objects", {box("coin", "coin", 0, 0), box("diver", "zuraviz", 500, 0)}}});
  act("coin", TouchLog::Act::switch_off);
  steps(1);
  engine::set_world_position(object("diver"), {20, 0});
  steps(1);
  // The diver still hears its begin although the coin's handler has already switched the coin's
  // box off. Both ends follow in the same step, with no stay between.
  EXPECT_EQ(take_log(), (std::vector<std::string>{"coin begin zuraviz", "diver begin coin", "coin end zuraviz",
                                                  "diver end coin"}));
  steps(3);
  EXPECT_TRUE(take_log().empty());
}

TEST_F(Physics, AnObjectDestroyedInItsHandlerLeavesTheOtherAnEnd) {
  set_scene({{"objects", {box("coin", "coin", 0, 0), box("diver", "zuraviz", 500, 0)}}});
  act("coin", TouchLog::Act::destroy);
  steps(1);
  // The diver starts 500 away so that the touch, and with it the destroy, happens in this step and
  // not in the first.
  engine::set_world_position(object("diver"), {20, 0});
  steps(1);  // begin, stays; the coin goes at the end of the frame
  // Discards the entries of the step in which the coin was destroyed, leaving only what the diver
  // hears afterwards.
  take_log();
  EXPECT_EQ(engine().find_object("coin"), nullptr);
  steps(1);
  // The end arrives one step after the coin has gone: no object to point to, but its tag is still
  // delivered.
  EXPECT_EQ(take_log(), (std::vector<std::string>{"diver end(gone) coin"}));
}

TEST_F(Physics, AHiddenObjectStillHearsItsEnd) {
  set_scene({{"objects", {box("spot", "spot", 0, 0), box("diver", "zuraviz", 20, 0)}}});
  act("diver", TouchLog::Act::hide_other);
  steps(1);
  // The boxes overlap from the start, so one step holds it all. The spot, hidden by the diver's
  // handler, gets its end in that same step.
  EXPECT_EQ(take_log(), (std::vector<std::string>{"spot begin zuraviz", "diver begin spot", "spot end zuraviz",
                                                  "diver end spot"}));
}

TEST_F(Physics, ABoxFollowsItsObjectsScaleAndTurn) {
  set_scene({{"objects",
              {{{"name", "net"},
                {"pos", {10, 20}},
                {"scale", {50, 100}},
                {"rotation", 90},
                {"components", {{{"type", "BoxCollider2D"}, {"size", {2, 1}}}}}}}}});
  // The sides are 2 * 50 and 1 * 100, a square of 100 centred on (10, 20), which a quarter turn
  // maps onto itself.
  const engine::Rect b = component<engine::BoxCollider2D>("net").bounds();
  EXPECT_NEAR(b.min.x, -40, 1e-3);
  EXPECT_NEAR(b.max.x, 60, 1e-3);
  EXPECT_NEAR(b.min.y, -30, 1e-3);
  EXPECT_NEAR(b.max.y, 70, 1e-3);
}

TEST_F(Physics, AGrowingBoxStartsTouchingWithoutRestarting) {
  set_scene({{"objects", {box("net", "net", 0, 0), box("spot", "spot", 150, 0)}}});
  steps(1);
  EXPECT_TRUE(take_log().empty());
  // The spot covers x from 100 to 200. The net's right edge goes from 50 to 150 and so reaches
  // into it.
  object("net").transform().local_scale = {300, 300, 1};
  steps(1);
  EXPECT_EQ(take_log(), (std::vector<std::string>{"net begin spot", "spot begin net", "net stay spot", "spot stay net"}));
  object("net").transform().local_scale = {320, 320, 1};
  steps(1);
  // Growing again, to an edge at 160, resizes a box that is already touching. The touch must go on
  // as a plain stay, with no end and new begin.
  EXPECT_EQ(take_log(), (std::vector<std::string>{"net stay spot", "spot stay net"}));
}

TEST_F(Physics, ASceneLoadTakesItsWorldAlong) {
  set_scene({{"objects", {box("a", "a", 0, 0), box("b", "b", 10, 0)}}});
  steps(2);
  ASSERT_TRUE(engine().scene()->has_physics());
  // Neither object has a Rigidbody2D, so a collider alone is enough to be counted as a body.
  EXPECT_EQ(engine().scene()->physics().body_count(), 2u);
  set_scene({{"objects", json::array()}}, "empty");
  steps(2);
  // A scene without physics components has no world, even after steps, and nothing is carried over
  // from the scene before it.
  EXPECT_FALSE(engine().scene()->has_physics());
}

}  // namespace

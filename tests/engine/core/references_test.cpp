/*
 * Checks that references to objects and components are cleared when their target is destroyed or
 * its scene unloads, and not before the frame ends. A holder keeps references in plain fields,
 * lists, bindings and statics and reads through them in its update and destroy hooks, so a stale
 * pointer is really followed. Most tests load the same targets and holder, destroy something, run
 * a frame, and look for null in the right slots. The rest cover weak handles, the pressed object,
 * and fields typed as a base class.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/scene_loader.h"
#include "engine/core/weak.h"
#include "engine/render/scene_drawer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine_fixture.h"

namespace {

using nlohmann::json;

/// Holds a reference typed as a base class.
class Painter : public engine::Component {
 public:
  // Typed as the base, so the same field can take an Image or a Text.
  engine::Graphic* target = nullptr;
  static void describe(engine::TypeBuilder<Painter>& t) { t.field("target", &Painter::target); }
};

json object(const std::string& name, json components, json children = json::array()) {
  return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}

/// Counts calls, so a call through a cleared binding shows.
class Counter : public engine::Component {
 public:
  // Static, so the count can be read after the counter's object has been destroyed. The fixture
  // sets it back to 0.
  static inline int hits = 0;
  static void describe(engine::TypeBuilder<Counter>& t) { t.op("hit", &Counter::hit); }
  void hit() { ++hits; }
};

/// Holds one reference of every declared kind and a static, and touches all of
/// them each frame: a pointer left dangling shows as a use-after-free under
/// the sanitizers.
class Holder : public engine::Component {
 public:
  engine::GameObject* object = nullptr;
  engine::Text* label = nullptr;
  std::vector<engine::GameObject*> list;
  std::array<engine::Image*, 2> pair{};
  std::vector<engine::Callback> calls;
  // These belong to no component, so they are cleared only because on_enable() hands them to the
  // scene.
  static inline std::vector<engine::Image*> tracked;
  static inline engine::GameObject* tracked_one = nullptr;
  std::size_t touched = 0;

  static void describe(engine::TypeBuilder<Holder>& t) {
    t.field("object", &Holder::object)
        .field("label", &Holder::label)
        .field("list", &Holder::list)
        .field("pair", &Holder::pair)
        .field("calls", &Holder::calls);
  }
  // Every holder that is enabled overwrites the same two statics and registers them with its own
  // scene. With two scenes alive, the one whose holder was enabled last owns them.
  void on_enable() override {
    tracked.assign(pair.begin(), pair.end());
    tracked_one = object;
    scene().track_static(tracked);
    scene().track_static(tracked_one);
  }
  void update(float) override { touch(); }
  // Reads the references once more during destruction, so targets destroyed in the same frame must
  // still be alive at this point.
  void on_destroy() override { touch(); }

 private:
  // Adds up name and text lengths to make each reference really be read. Cleared entries stay in
  // their lists as null, so each pointer is tested first. The callbacks are invoked without a
  // test: one whose target was cleared must do nothing by itself.
  void touch() {
    if (object) touched += object->name().size();
    if (label) touched += label->text.size();
    for (auto* o : list) touched += o ? o->name().size() : 0;
    for (auto* i : pair) touched += i ? i->sprite.name.size() : 0;
    for (auto* i : tracked) touched += i ? i->sprite.name.size() : 0;
    if (tracked_one) touched += tracked_one->name().size();
    for (const auto& c : calls) c.invoke();
  }
};

class References : public ::testing::Test, protected engine_test::EngineFixture {
 protected:
  References() {
    engine().types().add<Painter>("Painter");
    engine().types().add<Counter>("Counter");
    engine().types().add<Holder>("Holder");
    Counter::hits = 0;
  }

  /// Targets under "things" and a holder that refers to all of them.
  void load_targets() {
    // The targets share one parent, so a test can destroy them singly or all at once through
    // "things".
    const json things = json::array({object("a", json::array({{{"type", "Image"}, {"sprite", "a"}}})),
                                     object("b", json::array({{{"type", "Image"}, {"sprite", "b"}}})),
                                     object("words", json::array({{{"type", "Text"}, {"text", "hello"}}})),
                                     object("counter", json::array({{{"type", "Counter"}}}))});
    const json holder = {{"type", "Holder"},
                         {"object", "a"},
                         {"label", "words"},
                         {"list", {"a", "b", "words"}},
                         {"pair", {"a", "b"}},
                         {"calls", json::array({{{"target", "counter"}, {"call", "Counter.hit"}}})}};
    set_scene({{"objects", json::array({object("things", json::array(), things), object("holder", json::array({holder}))})}});
    // Lets the holder's update run, so its binding has been called and its references read before
    // the test begins.
    frames(1);
  }
  // Does not check for null, so use it only while the holder is in the current scene.
  Holder& holder() { return *on<Holder>("holder"); }
  void destroy(const std::string& name) { engine().scene()->destroy(engine().scene()->find(name)); }

  // Gives null both when the object is missing and when it has no such component.
  template <class T>
  T* on(const std::string& name) {
    engine::GameObject* o = engine().scene()->find(name);
    return o ? o->get_component<T>() : nullptr;
  }
};

TEST_F(References, FieldsToADestroyedObjectStaySetUntilTheEndOfItsFrameThenReadNull) {
  load_targets();
  ASSERT_NE(on<Holder>("holder"), nullptr);
  destroy("a");
  EXPECT_NE(holder().object, nullptr) << "an object destroyed this frame is still usable in this frame";
  frames(1);
  EXPECT_EQ(holder().object, nullptr);
  // A cleared entry keeps its place as null; the list does not shrink, so the indices of "b" and
  // "words" still hold.
  EXPECT_EQ(holder().list, (std::vector<engine::GameObject*>{nullptr, engine().scene()->find("b"), engine().scene()->find("words")}));
  EXPECT_EQ(holder().pair[0], nullptr);
  EXPECT_EQ(holder().pair[1], on<engine::Image>("b"));
  EXPECT_EQ(holder().label, on<engine::Text>("words"));
  // The holder goes on reading its remaining references in these frames, which would expose a
  // pointer that was missed.
  frames(2);
}

TEST_F(References, ComponentReferencesAndBindingsDieWithTheirObject) {
  load_targets();
  const int hits = Counter::hits;
  // Shows that the binding worked before its target was destroyed; otherwise the unchanged count
  // below would prove nothing.
  EXPECT_GT(hits, 0);
  destroy("words");
  destroy("counter");
  frames(1);
  EXPECT_EQ(holder().label, nullptr);
  EXPECT_EQ(holder().list[2], nullptr);
  ASSERT_EQ(holder().calls.size(), 1u);
  // The binding itself stays in the list and only loses its target.
  EXPECT_EQ(holder().calls[0].target, nullptr);
  // Taken after the frame of the destruction, because the holder's update may still call the
  // counter during that frame.
  const int after = Counter::hits;
  frames(3);
  EXPECT_EQ(Counter::hits, after) << "a binding to a destroyed object calls nothing";
}

TEST_F(References, DestroyingAParentClearsReferencesIntoItsWholeSubtree) {
  load_targets();
  destroy("things");
  frames(1);
  EXPECT_EQ(holder().object, nullptr);
  EXPECT_EQ(holder().label, nullptr);
  EXPECT_EQ(holder().list, (std::vector<engine::GameObject*>(3, nullptr)));
  // An empty initializer gives two null pointers.
  EXPECT_EQ(holder().pair, (std::array<engine::Image*, 2>{}));
  EXPECT_EQ(holder().calls[0].target, nullptr);
  EXPECT_EQ(Holder::tracked, (std::vector<engine::Image*>(2, nullptr)));
  EXPECT_EQ(Holder::tracked_one, nullptr);
  frames(2);
}

TEST_F(References, TrackedStaticsLoseDestroyedEntriesAndEmptyWhenTheirSceneUnloads) {
  load_targets();
  destroy("b");
  frames(1);
  // A destroyed target leaves a null in its slot, and "a", the target of tracked_one, is
  // untouched.
  EXPECT_EQ(Holder::tracked, (std::vector<engine::Image*>{on<engine::Image>("a"), nullptr}));
  EXPECT_NE(Holder::tracked_one, nullptr);
  set_scene({{"objects", json::array({object("other", json::array())})}}, "other");
  // An unload empties the list altogether, unlike a destroyed object, which leaves null entries
  // behind.
  EXPECT_TRUE(Holder::tracked.empty());
  EXPECT_EQ(Holder::tracked_one, nullptr);
}

TEST_F(References, AStaticBelongsToTheSceneThatFilledItLast) {
  load_targets();
  // A scene built while this one is current (as tools do) fills the same statics.
  const json things = json::array({object("a", json::array({{{"type", "Image"}, {"sprite", "a2"}}})),
                                   object("b", json::array({{{"type", "Image"}}})),
                                   object("words", json::array({{{"type", "Text"}}})),
                                   object("counter", json::array({{{"type", "Counter"}}}))});
  const json holder = {{"type", "Holder"}, {"object", "a"}, {"pair", {"a", "b"}}};
  auto next = engine::build_scene(engine(), "next", {{"objects", json::array({object("things", json::array(), things),
                                                                              object("holder", json::array({holder}))})}});
  // Fetched now, since next no longer holds the scene once it has been moved from.
  engine::GameObject* next_a = next->find("a");
  engine().replace_scene(std::move(next));
  EXPECT_EQ(Holder::tracked_one, next_a) << "the old scene's unload left the new scene's static alone";
  // Both entries come from the new holder's pair; an unload that cleared by variable alone would
  // have emptied the list.
  EXPECT_EQ(Holder::tracked.size(), 2u);
  frames(1);
}

TEST_F(References, TheDestroyedObjectsOwnHooksStillSeeWhatTheyReferTo) {
  load_targets();
  const std::size_t before = holder().touched;
  destroy("holder");
  destroy("things");
  frames(1);  // Holder::on_destroy touches every reference: under the sanitizers a freed target would show
  EXPECT_EQ(engine().scene()->find("holder"), nullptr);
  // Shows that the holder had read something through its references, so the hook had real targets
  // to touch.
  EXPECT_GT(before, 0u);
}

TEST_F(References, AHookThatDestroysMoreClearsThoseInTheSameFrame) {
  // The holder's destruction hook is where more objects are destroyed.
  class Chain : public engine::Component {
   public:
    static void describe(engine::TypeBuilder<Chain>&) {}
    // Asks for another destruction while the engine is already carrying one out.
    void on_destroy() override { scene().destroy(scene().find("b")); }
  };
  engine().types().add<Chain>("Chain");
  load_targets();
  engine().scene()->find("a")->add_component<Chain>();
  destroy("a");
  // One frame must be enough for both "a" and the "b" that its hook adds.
  frames(1);
  EXPECT_EQ(holder().pair, (std::array<engine::Image*, 2>{}));
  EXPECT_EQ(holder().list[1], nullptr);
}

TEST_F(References, ClonesReferToTheirOwnCopiesAndAreClearedToo) {
  load_targets();
  // The copy's fields are filled by cloning and not by the loader, and they must be cleared all
  // the same.
  engine::GameObject* copy = engine().scene()->instantiate(*engine().scene()->find("holder"), nullptr);
  auto* cloned = copy->get_component<Holder>();
  ASSERT_NE(cloned, nullptr);
  destroy("a");
  frames(1);
  EXPECT_EQ(cloned->object, nullptr);
  EXPECT_EQ(cloned->pair[0], nullptr);
}

TEST_F(References, PersistentObjectsLoseTheirReferencesIntoAnUnloadedScene) {
  load_targets();
  engine::GameObject* keeper = engine().scene()->find("holder");
  // The holder outlives its scene while its targets do not, so its fields would be left pointing
  // at freed objects.
  engine().keep_across_loads(*keeper);
  // Fetched before the load and used after it, which works because the kept object is not
  // destroyed with its scene.
  auto* kept = keeper->get_component<Holder>();
  ASSERT_NE(kept, nullptr);
  EXPECT_NE(kept->object, nullptr);
  set_scene({{"objects", json::array({object("other", json::array())})}}, "other");
  EXPECT_EQ(kept->object, nullptr);
  EXPECT_EQ(kept->label, nullptr);
  EXPECT_EQ(kept->list, (std::vector<engine::GameObject*>(3, nullptr)));
  EXPECT_EQ(kept->calls[0].target, nullptr);
  // The kept holder still updates in the new scene and now meets null everywhere.
  frames(2);
}

TEST_F(References, WeakHandlesReadNullFromTheEndOfTheFrameOrTheUnload) {
  load_targets();
  engine::Weak<engine::GameObject> a = engine().scene()->find("a");
  engine::Weak<engine::Image> b_image = on<engine::Image>("b");
  engine::Weak<engine::Text> words = on<engine::Text>("words");
  // A handle copied from another must go null by itself; it is checked after the unload in place
  // of the one it came from.
  const engine::Weak<engine::Text> copy = words;
  destroy("a");
  EXPECT_NE(a.get(), nullptr);
  frames(1);
  EXPECT_EQ(a.get(), nullptr);
  EXPECT_FALSE(a);
  // Destroying "a" leaves handles to other objects as they were.
  EXPECT_EQ(b_image.get(), on<engine::Image>("b"));
  set_scene({{"objects", json::array({object("other", json::array())})}}, "other");
  EXPECT_EQ(b_image.get(), nullptr);
  EXPECT_EQ(copy.get(), nullptr);
  EXPECT_EQ(engine::Weak<engine::GameObject>().get(), nullptr);
}

TEST_F(References, APressedOrHoveredObjectThatIsDestroyedIsForgotten) {
  const json canvas = object(
      "Canvas", json::array({{{"type", "Canvas"}}}),
      json::array({{{"name", "pad"},
                    {"size", {200, 100}},
                    {"components", json::array({{{"type", "Image"}},
                                                {{"type", "Counter"}},
                                                {{"type", "Button"}, {"on_click", json::array({{{"target", "./"}, {"call", "Counter.hit"}}})}}})}}}));
  set_scene({{"objects", json::array({canvas})}});
  frames(1);
  // Kept as a plain position, since the object can no longer be asked once it is destroyed.
  const engine::Vec2 p = engine::SceneDrawer::frame_position_of(*engine().scene()->find("pad"));
  engine().input().push_pointer(engine::Input::PointerEvent::Kind::down, p);
  frames(1);
  // The press has selected the button, so there is a reference for the event system to forget.
  ASSERT_NE(engine().events().selected(), nullptr);
  destroy("pad");
  frames(1);
  EXPECT_EQ(engine().events().selected(), nullptr);
  engine().input().push_pointer(engine::Input::PointerEvent::Kind::move, p + engine::Vec2{5, 0});
  // The release lands where the button used to be. It must neither follow the old pointer nor
  // count as a click.
  engine().input().push_pointer(engine::Input::PointerEvent::Kind::up, p);
  frames(2);
  EXPECT_EQ(Counter::hits, 0);
}

TEST_F(References, AFieldTypedAsABaseFindsAComponentOfADerivedType) {
  set_scene({{"objects", json::array({object("picture", json::array({{{"type", "Image"}}})),
                                      object("label", json::array({{{"type", "Text"}}})),
                                      object("a", json::array({{{"type", "Painter"}, {"target", "picture"}}})),
                                      object("b", json::array({{{"type", "Painter"}, {"target", "label"}}}))})}});
  const Painter* a = on<Painter>("a");
  const Painter* b = on<Painter>("b");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // Both the field and get_component() accept the base type, so they must arrive at the same
  // component.
  EXPECT_EQ(a->target, on<engine::Graphic>("picture"));
  EXPECT_EQ(b->target, on<engine::Graphic>("label"));
}

TEST_F(References, AnObjectWithoutAComponentOfTheFieldsTypeIsALoadError) {
  // The target exists but has no components, so the name is found and the load fails on the
  // missing component instead.
  const json data = {{"objects", json::array({object("empty", json::array()),
                                              object("a", json::array({{{"type", "Painter"}, {"target", "empty"}}}))})}};
  try {
    engine::build_scene(engine(), "scratch", data);
    FAIL() << "no error";
  } catch (const engine::SceneError& e) {
    EXPECT_NE(std::string(e.what()).find("object 'a', component 'Painter', field 'target': object 'empty' has no component"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace

/*
 * Checks when a component's hooks run and when its routines end, across load, first frame, hiding,
 * showing, destruction, cloning, scene change and shutdown. A probe component writes its hooks to
 * one log, and a ticker counts in a static the frames its routine is resumed. The tests set a
 * scene, run frames, clear the log where earlier hooks would be noise, act, and compare the whole
 * log, so an extra or misplaced hook fails as well. A table of broken scenes then checks that a
 * load error says where the mistake is.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/core/scene_loader.h"
#include "engine_fixture.h"

namespace {

using nlohmann::json;

// Holds the hooks in the order they were called. It outlives the fixture, so the constructor of
// Lifecycle empties it for the next test.
std::vector<std::string> g_log;

/// Records its hooks as "<object>.<hook>".
class Probe : public engine::Component {
 public:
  engine::GameObject* friend_object = nullptr;
  int counter = 0;
  static void describe(engine::TypeBuilder<Probe>& t) {
    t.field("friend", &Probe::friend_object).field("counter", &Probe::counter).op("bump", &Probe::bump);
  }
  void awake() override { log("awake"); }
  void on_enable() override { log("enable"); }
  void start() override { log("start"); }
  void update(float) override {
    // Logged once per component, so an expected log does not grow with the number of frames run.
    // Showing a hidden object again therefore adds no second "update" either.
    if (!updated_) log("update");
    updated_ = true;
  }
  void on_disable() override { log("disable"); }
  void on_destroy() override { log("destroy"); }
  void bump() { ++counter; }

 private:
  void log(const char* hook) { g_log.push_back(game_object().name() + "." + hook); }
  bool updated_ = false;
};

/// Runs a routine that counts frames for as long as it lives.
class Ticker : public engine::Component {
 public:
  // Static, so the count can still be read after the component and its scene are gone. It also
  // survives from test to test, which is why the tests set it to 0 first.
  static inline int ticks = 0;
  static void describe(engine::TypeBuilder<Ticker>&) {}
  void start() override { start_routine(run()); }

 private:
  engine::Routine run() {
    for (;;) {
      // Waits before it counts, so starting the routine adds nothing; the count rises only when a
      // later frame resumes it.
      co_await engine::next_frame();
      ++ticks;
    }
  }
};

class Lifecycle : public ::testing::Test, protected engine_test::EngineFixture {
 protected:
  // The component types must be registered before a test sets a scene that names them.
  Lifecycle() {
    g_log.clear();
    engine().types().add<Probe>("Probe");
    engine().types().add<Ticker>("Ticker");
  }
};

json probe_object(const std::string& name, bool active = true, json children = json::array()) {
  return {{"name", name}, {"active", active}, {"components", json::array({{{"type", "Probe"}}})}, {"children", children}};
}

TEST_F(Lifecycle, HooksRunInTreeOrderAndStartWaitsForTheFirstFrame) {
  set_scene({{"objects", json::array({probe_object("a", true, json::array({probe_object("a1")})), probe_object("b")})}});
  // Setting the scene is enough for these hooks. An object gets both awake and enable before its
  // child gets either, and the child comes before the next root.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.awake", "a.enable", "a1.awake", "a1.enable", "b.awake", "b.enable"}));
  g_log.clear();
  frames(1);
  // The starts of the whole tree come before the first update, so an update may rely on what
  // another object's start has set up.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.start", "a1.start", "b.start", "a.update", "a1.update", "b.update"}));
}

TEST_F(Lifecycle, AnObjectHiddenAtLoadWakesAndStartsWhenFirstShown) {
  set_scene({{"objects", json::array({probe_object("hidden", false)})}});
  frames(2);
  EXPECT_TRUE(g_log.empty());
  engine().scene()->find("hidden")->set_active(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"hidden.awake", "hidden.enable"}));
  frames(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"hidden.awake", "hidden.enable", "hidden.start", "hidden.update"}));
  g_log.clear();
  // The second showing brings neither awake nor start, since both have already run once for this
  // component.
  engine().scene()->find("hidden")->set_active(false);
  engine().scene()->find("hidden")->set_active(true);
  frames(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"hidden.disable", "hidden.enable"}));
}

TEST_F(Lifecycle, HidingAParentDisablesItsChildren) {
  set_scene({{"objects", json::array({probe_object("p", true, json::array({probe_object("c")}))})}});
  frames(1);
  g_log.clear();
  engine().scene()->find("p")->set_active(false);
  EXPECT_EQ(g_log, (std::vector<std::string>{"p.disable", "c.disable"}));
  // The name lookup still finds an object whose parent is hidden. Its own flag stays true, so it
  // can come back when the parent is shown.
  EXPECT_FALSE(engine().scene()->find("c")->active_in_hierarchy());
  EXPECT_TRUE(engine().scene()->find("c")->active_self());
}

TEST_F(Lifecycle, SceneLoadDisablesTheOldSceneAndEndsItsRoutines) {
  Ticker::ticks = 0;
  set_scene({{"objects", json::array({probe_object("old"), {{"name", "t"}, {"components", json::array({{{"type", "Ticker"}}})}}})}});
  frames(3);
  const int ticks = Ticker::ticks;
  // Without this check the comparison at the end would also pass for a routine that had never run.
  EXPECT_GT(ticks, 0);
  g_log.clear();
  set_scene({{"objects", json::array({probe_object("new")})}}, "second");
  // The old scene is disabled and destroyed before the first object of the new one wakes.
  EXPECT_EQ(g_log, (std::vector<std::string>{"old.disable", "old.destroy", "new.awake", "new.enable"}));
  frames(5);
  EXPECT_EQ(Ticker::ticks, ticks);
}

TEST_F(Lifecycle, HidingAnObjectEndsTheRoutinesItsComponentsStarted) {
  Ticker::ticks = 0;
  set_scene({{"objects", json::array({{{"name", "t"}, {"components", json::array({{{"type", "Ticker"}}})}}})}});
  frames(3);
  engine().scene()->find("t")->set_active(false);
  const int ticks = Ticker::ticks;
  frames(3);
  EXPECT_EQ(Ticker::ticks, ticks);
}

TEST_F(Lifecycle, ProgramEndDisablesEverything) {
  set_scene({{"objects", json::array({probe_object("x")})}});
  frames(1);
  g_log.clear();
  engine().shutdown();
  EXPECT_EQ(g_log, (std::vector<std::string>{"x.disable", "x.destroy"}));
}

TEST_F(Lifecycle, DestroyHappensAtTheEndOfTheFrame) {
  set_scene({{"objects", json::array({probe_object("gone", true, json::array({probe_object("kid")}))})}});
  frames(1);
  g_log.clear();
  engine().scene()->destroy(engine().scene()->find("gone"));
  // destroy() only marks the object: it can be found until the frame that follows has ended.
  EXPECT_NE(engine().scene()->find("gone"), nullptr);
  frames(1);
  EXPECT_EQ(engine().scene()->find("gone"), nullptr);
  EXPECT_EQ(engine().scene()->find("kid"), nullptr);
  // The disable hooks of the whole subtree run before its first destroy hook, parent before child
  // in both rounds.
  EXPECT_EQ(g_log, (std::vector<std::string>{"gone.disable", "kid.disable", "gone.destroy", "kid.destroy"}));
}

TEST_F(Lifecycle, CloneCopiesValuesAndRepointsReferencesInsideTheCopy) {
  json inner = probe_object("inner");
  json outer = probe_object("tmpl", true, json::array({inner}));
  // The path is relative to the object that holds the component, so it names the child "inner".
  outer["components"][0]["friend"] = "./inner";
  outer["components"][0]["counter"] = 7;
  set_scene({{"objects", json::array({outer})}});
  auto* scene = engine().scene();
  auto* original = scene->find("tmpl");
  auto* copy = scene->instantiate(*original, nullptr);
  auto* probe = copy->get_component<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->counter, 7);
  ASSERT_NE(probe->friend_object, nullptr);
  // The copy's reference leads to the copy's own child. Had the pointer been copied as it was, its
  // parent would be the original "tmpl".
  EXPECT_EQ(probe->friend_object->parent(), copy);
  EXPECT_NE(probe->friend_object, original->find("inner"));
}

struct BadScene {
  const char* what;  ///< also the test's name
  json data;
  // A part of the expected error text; rows may leave out the scene prefix.
  const char* message;
};

// Must stand in the namespace of BadScene, where GoogleTest looks it up by argument type to print
// a failing row.
void PrintTo(const BadScene& c, std::ostream* os) { *os << c.what; }

class SceneErrors : public Lifecycle, public ::testing::WithParamInterface<BadScene> {};

TEST_P(SceneErrors, NameSceneObjectAndField) {
  try {
    // The scene is built but not made current. An exception of another type is not caught here and
    // fails the test.
    engine::build_scene(engine(), "farmish", GetParam().data);
    FAIL() << "no error for " << GetParam().what;
  } catch (const engine::SceneError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

// Puts the probe two levels deep, so the error must give the path 'Canvas/panel' and not just the
// object's name.
json with_probe_field(const std::string& field, json value) {
  json o = probe_object("panel");
  o["components"][0][field] = std::move(value);
  return {{"objects", json::array({{{"name", "Canvas"}, {"children", json::array({o})}}})}};
}

INSTANTIATE_TEST_SUITE_P(
    Table, SceneErrors,
    ::testing::Values(
        BadScene{"missing reference", with_probe_field("friend", "nowhere"),
                 "scene 'farmish', object 'Canvas/panel', component 'Probe', field 'friend': no object 'nowhere'"},
        BadScene{"unknown field", with_probe_field("frend", "x"),
                 "scene 'farmish', object 'Canvas/panel', component 'Probe', field 'frend': no such field"},
        BadScene{"wrong type", with_probe_field("counter", "seven"),
                 "object 'Canvas/panel', component 'Probe', field 'counter': expected a number"},
        BadScene{"unknown type", json{{"objects", json::array({{{"name", "x"}, {"components", json::array({{{"type", "Nope"}}})}}})}},
                 "scene 'farmish', object 'x': unknown component type 'Nope'"},
        BadScene{"bad binding",
                 json{{"objects", json::array({{{"name", "b"},
                                                {"components", json::array({{{"type", "Button"},
                                                                             {"on_click", json::array({{{"target", "b"}, {"call", "Probe.bump"}}})}}})}}})}},
                 "object 'b', component 'Button', field 'on_click': entry 0: object 'b' has no Probe"}),
    [](const auto& p) {
      // GoogleTest allows only letters, digits and underscores here, so "missing reference"
      // becomes "missing_reference". Two rows must not end up with the same name.
      std::string name = p.param.what;
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace

/*
 * Checks how operations, components, fields and prefabs are looked up by name, and what a wrong
 * name leads to. The fixture registers a bell that counts its rings and loads a tower that has one
 * and a field that has none. Calls by name are tried with strict names on and off, then misspelt
 * scenes are built for their error texts, and last the registry is given duplicate declarations.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/scene_loader.h"
#include "engine_fixture.h"

namespace {

using nlohmann::json;

class Bell : public engine::Component {
 public:
  int rung = 0;
  // The two operations differ in their argument: "ring" can be called by name alone, "ring_times"
  // needs an int.
  static void describe(engine::TypeBuilder<Bell>& t) { t.op("ring", &Bell::ring).op("ring_times", &Bell::ring_times); }
  void ring() { ++rung; }
  void ring_times(int n) { rung += n; }
};

class Names : public ::testing::Test, protected engine_test::EngineFixture {
 protected:
  Names() {
    engine().types().add<Bell>("Bell");
    set_scene({{"objects", json::array({{{"name", "tower"}, {"components", json::array({{{"type", "Bell"}}})}},
                                        {{"name", "field"}}})}});
  }
  // Gives -1 when the tower or its bell is missing, so a broken scene is not mistaken for a bell
  // that was never rung.
  int rung() {
    auto* tower = engine().scene()->find("tower");
    auto* bell = tower ? tower->get_component<Bell>() : nullptr;
    return bell ? bell->rung : -1;
  }
};

TEST_F(Names, CallOnObjectRunsTheOperationOfTheNamedObject) {
  EXPECT_TRUE(engine().call_on_object("tower", "Bell.ring"));
  EXPECT_EQ(rung(), 1);
}

TEST_F(Names, AnAbsentObjectOrOneWithoutTheComponentIsSilent) {
  EXPECT_FALSE(engine().call_on_object("nowhere", "Bell.ring"));
  EXPECT_FALSE(engine().call_on_object("field", "Bell.ring"));
  EXPECT_EQ(rung(), 0);
}

TEST_F(Names, AnUnknownOperationIsAnErrorWithStrictNames) {
  // In order: a wrong operation, a wrong type, no type at all, and an existing operation that
  // needs an argument this call does not give.
  for (const char* name : {"Bell.rnig", "Bel.ring", "ring", "Bell.ring_times"}) {
    EXPECT_THROW(engine().call_on_object("tower", name), std::logic_error) << name;
  }
  EXPECT_THROW(engine().call_on_object("nowhere", "Bell.rnig"), std::logic_error) << "checked before the object is looked up";
}

TEST_F(Names, WithoutStrictNamesAnUnknownOperationIsSkipped) {
  engine().set_strict_names(false);
  EXPECT_FALSE(engine().call_on_object("tower", "Bell.rnig"));
  // The repeated call must give the same answer as the first.
  EXPECT_FALSE(engine().call_on_object("tower", "Bell.rnig"));
  EXPECT_EQ(rung(), 0);
}

// Misspellings in a scratch scene: each is a load error that names scene,
// object, component and field, and what was not found.
TEST_F(Names, MisspeltNamesInAScratchSceneAreLoadErrors) {
  // The prefab has a child, so an override such as "bell/Bell.volume" has to name the child, the
  // component and the field.
  write_prefab({{"name", "belfry"}, {"children", json::array({{{"name", "bell"}, {"components", json::array({{{"type", "Bell"}}})}}})}},
               "belfry");
  struct Case {
    json object;
    const char* message;
  };
  const json bind_to = {{"type", "Button"}, {"on_click", json::array({{{"target", "tower"}, {"call", "Bell.rnig"}}})}};
  const json wrong_arg = {{"type", "Button"}, {"on_click", json::array({{{"target", "tower"}, {"call", "Bell.ring_times"}}})}};
  // The first two rows go wrong in a binding, the next two in a prefab override, and the last two
  // in the name of a prefab and of a component type.
  for (const Case& c : {
           Case{{{"name", "b"}, {"components", json::array({bind_to})}},
                "scene 'scratch', object 'b', component 'Button', field 'on_click': entry 0: no operation 'Bell.rnig'"},
           Case{{{"name", "b"}, {"components", json::array({wrong_arg})}}, "'Bell.ring_times' needs an int argument"},
           Case{{{"prefab", "belfry"}, {"set", {{"bell/Bell.volume", 3}}}},
                "object 'belfry/bell', component 'Bell', field 'volume': no such field"},
           Case{{{"prefab", "belfry"}, {"set", {{"bell/Bel.ring", 3}}}}, "prefab 'belfry': no Bel for 'bell/Bel.ring'"},
           Case{{{"prefab", "belfy"}}, "scene 'scratch', prefab 'belfy': cannot open belfy.json"},
           Case{{{"name", "t"}, {"components", json::array({{{"type", "Bel"}}})}}, "object 't': unknown component type 'Bel'"},
       }) {
    // The tower is put in as well, so the target of the bindings exists and the operation is the
    // one thing wrong with them.
    const json scene = {{"objects", json::array({{{"name", "tower"}, {"components", json::array({{{"type", "Bell"}}})}}, c.object})}};
    try {
      engine::build_scene(engine(), "scratch", scene);
      ADD_FAILURE() << "no error for " << c.object.dump();
    } catch (const engine::SceneError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST_F(Names, TheRegistryRefusesATypeOperationOrFieldDeclaredTwice) {
  // The types are local to the test, and the mistake shows when add() runs their describe().
  struct Twice : engine::Component {
    int a = 0;
    static void describe(engine::TypeBuilder<Twice>& t) { t.field("a", &Twice::a).field("a", &Twice::a); }
  };
  struct TwoOps : engine::Component {
    void go() {}
    static void describe(engine::TypeBuilder<TwoOps>& t) { t.op("go", &TwoOps::go).op("go", &TwoOps::go); }
  };
  EXPECT_THROW(engine().types().add<Twice>("Twice"), std::logic_error);
  EXPECT_THROW(engine().types().add<TwoOps>("TwoOps"), std::logic_error);
  // The fixture has already registered this one, so a single further add() is the duplicate.
  EXPECT_THROW(engine().types().add<Bell>("Bell"), std::logic_error);
}

}  // namespace

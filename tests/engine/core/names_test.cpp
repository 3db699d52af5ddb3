#include <gtest/gtest.h>

#include <stdexcept>

#include "engine_fixture.h"

namespace {

using nlohmann::json;

class Bell : public engine::Component {
 public:
  int rung = 0;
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
  for (const char* name : {"Bell.rnig", "Bel.ring", "ring", "Bell.ring_times"}) {
    EXPECT_THROW(engine().call_on_object("tower", name), std::logic_error) << name;
  }
  EXPECT_THROW(engine().call_on_object("nowhere", "Bell.rnig"), std::logic_error) << "checked before the object is looked up";
}

TEST_F(Names, WithoutStrictNamesAnUnknownOperationIsSkipped) {
  engine().set_strict_names(false);
  EXPECT_FALSE(engine().call_on_object("tower", "Bell.rnig"));
  EXPECT_FALSE(engine().call_on_object("tower", "Bell.rnig"));
  EXPECT_EQ(rung(), 0);
}

TEST_F(Names, TheRegistryRefusesATypeOperationOrFieldDeclaredTwice) {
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
  EXPECT_THROW(engine().types().add<Bell>("Bell"), std::logic_error);
}

}  // namespace

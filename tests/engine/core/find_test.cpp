// Lookups by name are remembered between changes of the tree's shape; every
// change that could make another object the first of its name, or free the
// one found, must be seen.
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace {

using nlohmann::json;

class Find : public ::testing::Test, protected engine_test::EngineFixture {
 protected:
  engine::Scene& scene() { return *engine().scene(); }
  void SetUp() override {
    // a { x }, b { x }, c
    set_scene({{"objects", json::array({{{"name", "a"}, {"children", json::array({{{"name", "x"}}})}},
                                       {{"name", "b"}, {"children", json::array({{{"name", "x"}}})}},
                                       {{"name", "c"}}})}});
    a = scene().find("a");
    b = scene().find("b");
    c = scene().find("c");
  }
  engine::GameObject *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(Find, TheFirstInDepthFirstOrderAfterEachChangeOfShape) {
  EXPECT_EQ(scene().find("x"), a->child(0));
  a->child(0)->set_name("y");  // renamed away
  EXPECT_EQ(scene().find("x"), b->child(0));
  EXPECT_EQ(scene().find("y"), a->child(0));
  b->set_sibling_index(0);  // b now comes first
  a->child(0)->set_name("x");
  EXPECT_EQ(scene().find("x"), b->child(0));
  b->child(0)->set_parent(c);  // moved below the last root
  EXPECT_EQ(scene().find("x"), a->child(0));
  engine::GameObject* copy = scene().instantiate(*c, nullptr);
  EXPECT_EQ(scene().find("x"), a->child(0));
  scene().destroy(a);
  frames(1);
  EXPECT_EQ(scene().find("x"), c->child(0));
  scene().destroy(c);
  frames(1);
  EXPECT_EQ(scene().find("x"), copy->child(0));
}

TEST_F(Find, ANameFoundMissingIsFoundOnceItExists) {
  EXPECT_EQ(scene().find("late"), nullptr);
  engine::GameObject* late = scene().create_object("late", b);
  EXPECT_EQ(scene().find("late"), late);
  EXPECT_EQ(scene().find("b/late"), late);
}

}  // namespace

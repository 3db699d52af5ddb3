#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_loader.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine_fixture.h"

namespace {

using nlohmann::json;

/// Holds a reference typed as a base class.
class Painter : public engine::Component {
 public:
  engine::Graphic* target = nullptr;
  static void describe(engine::TypeBuilder<Painter>& t) { t.field("target", &Painter::target); }
};

class References : public ::testing::Test, protected engine_test::EngineFixture {
 protected:
  References() { engine().types().add<Painter>("Painter"); }

  template <class T>
  T* on(const std::string& name) {
    engine::GameObject* o = engine().scene()->find(name);
    return o ? o->get_component<T>() : nullptr;
  }
};

json object(const std::string& name, json components, json children = json::array()) {
  return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}

TEST_F(References, AFieldTypedAsABaseFindsAComponentOfADerivedType) {
  set_scene({{"objects", json::array({object("picture", json::array({{{"type", "Image"}}})),
                                      object("label", json::array({{{"type", "Text"}}})),
                                      object("a", json::array({{{"type", "Painter"}, {"target", "picture"}}})),
                                      object("b", json::array({{{"type", "Painter"}, {"target", "label"}}}))})}});
  ASSERT_NE(on<Painter>("a"), nullptr);
  ASSERT_NE(on<Painter>("b"), nullptr);
  EXPECT_EQ(on<Painter>("a")->target, on<engine::Graphic>("picture"));
  EXPECT_EQ(on<Painter>("b")->target, on<engine::Graphic>("label"));
}

TEST_F(References, AnObjectWithoutAComponentOfTheFieldsTypeIsALoadError) {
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

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine_fixture.h"

namespace {

using nlohmann::json;

/// Counts the frames its routine sees, to tell a held scene from a running one.
class Ticker : public engine::Component {
 public:
  int ticks = 0;
  static void describe(engine::TypeBuilder<Ticker>&) {}
  void start() override { start_routine(tick()); }

 private:
  engine::Routine tick() {
    for (;;) {
      ++ticks;
      co_await engine::next_frame();
    }
  }
};

/// A renderer whose pictures are ready only when the test says so.
class WaitingRenderer final : public engine::Renderer {
 public:
  bool ready = true;
  int shown = 0;
  int refused = 0;
  std::vector<std::vector<std::string>> prefetched;  // sprite names, per call

  bool present(const engine::DrawList&) override {
    ready ? ++shown : ++refused;
    return ready;
  }
  void prefetch(const engine::DrawList& all) override {
    std::vector<std::string> names;
    for (const auto& c : all.commands) {
      if (c.kind == engine::DrawCommand::Kind::sprite) names.push_back(c.sprite);
    }
    prefetched.push_back(names);
  }
};

const json kScene = {{"objects",
                      {{{"name", "Main Camera"}, {"components", {{{"type", "Camera"}, {"size", 360}}}}},
                       {{"name", "UI"},
                        {"components", {{{"type", "Canvas"}}}},
                        {"children",
                         {{{"name", "shown"}, {"components", {{{"type", "Image"}, {"sprite", "sky"}}}}},
                          {{"name", "panel"},
                           {"active", false},
                           {"components", {{{"type", "Image"}, {"sprite", "panel"}}}}},
                          {{"name", "faded"},
                           {"components", {{{"type", "Image"}, {"sprite", "curtain"}, {"color", "#ffffff00"}}}}}}}},
                       {{"name", "ticker"}, {"components", {{{"type", "Ticker"}}}}}}}};

class HeldFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    fx.engine().types().add<Ticker>("Ticker");
    fx.engine().set_renderer(&renderer);
    fx.set_scene(kScene);
  }
  void TearDown() override { fx.engine().set_renderer(nullptr); }
  Ticker& ticker() {
    engine::GameObject* o = fx.engine().find_object("ticker");
    Ticker* t = o ? o->get_component<Ticker>() : nullptr;
    if (!t) throw std::runtime_error("no ticker");
    return *t;
  }

  WaitingRenderer renderer;
  engine_test::EngineFixture fx;
};

TEST_F(HeldFrames, AFrameWhosePicturesAreNotReadyHoldsTheSceneAndItsClock) {
  fx.frames(3);
  const int ticks = ticker().ticks;
  const double time = fx.engine().time();
  renderer.ready = false;
  fx.frames(1);  // this frame runs, but cannot be shown
  EXPECT_EQ(ticker().ticks, ticks + 1);
  fx.frames(5);  // held: only the same frame is offered again
  EXPECT_TRUE(fx.engine().held());
  EXPECT_EQ(ticker().ticks, ticks + 1);
  EXPECT_DOUBLE_EQ(fx.engine().time(), time + engine_test::EngineFixture::kFrame);
  EXPECT_EQ(renderer.refused, 6);
  renderer.ready = true;
  fx.frames(1);  // shows the waiting frame; the scene goes on from the next one
  EXPECT_FALSE(fx.engine().held());
  EXPECT_EQ(ticker().ticks, ticks + 1);
  fx.frames(1);
  EXPECT_EQ(ticker().ticks, ticks + 2);
}

TEST_F(HeldFrames, EachLoadAnnouncesEveryPictureOfTheSceneHiddenOrFadedIncluded) {
  ASSERT_EQ(renderer.prefetched.size(), 1u);
  EXPECT_EQ(renderer.prefetched[0], (std::vector<std::string>{"sky", "panel", "curtain"}));
  renderer.ready = false;
  fx.frames(2);
  fx.engine().load_scene_now("test");  // a load while held starts the new scene afresh
  EXPECT_FALSE(fx.engine().held());
  EXPECT_EQ(renderer.prefetched.size(), 2u);
}

TEST_F(HeldFrames, AShellHandingTheRendererOverOnlyForDrawnFramesAnnouncesOnceAndStaysHeld) {
  auto& engine = fx.engine();
  // The desktop loop: catch-up frames without the renderer, the last one drawn.
  const auto draw_step = [&](int catch_up) {
    for (int i = 0; i < catch_up; ++i) {
      engine.set_renderer(nullptr);
      fx.frames(1);
    }
    engine.set_renderer(&renderer);
    fx.frames(1);
  };
  draw_step(2);
  draw_step(0);
  EXPECT_EQ(renderer.prefetched.size(), 1u);
  renderer.ready = false;
  draw_step(0);
  ASSERT_TRUE(engine.held());
  const int ticks = ticker().ticks;
  draw_step(3);  // neither the catch-up frames nor the refused one run the scene
  EXPECT_TRUE(engine.held());
  EXPECT_EQ(ticker().ticks, ticks);
  renderer.ready = true;
  draw_step(1);
  EXPECT_FALSE(engine.held());
  EXPECT_EQ(ticker().ticks, ticks);
  draw_step(1);
  EXPECT_EQ(ticker().ticks, ticks + 2);
  EXPECT_EQ(renderer.prefetched.size(), 1u);
}

}  // namespace

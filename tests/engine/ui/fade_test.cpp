/*
 * Checks opacity fades frame by frame on a real scene. A test stores the fade in Fader::how and
 * loads a scene with an image and a Fader; the Fader starts the fade as a routine in its first
 * frame, and the test then runs a number of frames and reads the image's opacity and whether the
 * routine still runs. The fade has to be stored before the scene runs, because the Fader reads it
 * when it starts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../core/engine_fixture.h"
#include "engine/ui/fade.h"
#include "engine/ui/image.h"

namespace {

using nlohmann::json;

/// Starts a fade of the image named "shade" in its first frame.
class Fader : public engine::Component {
 public:
  // Static because the scene creates the Fader from its type name in JSON, which leaves no other
  // way here to hand it a fade.
  static inline engine::Fade how;
  engine::RoutineHandle running;
  static void describe(engine::TypeBuilder<Fader>&) {}
  void start() override {
    // Without a "shade" in the scene the fade gets a null image, which AFadeOfNothingEndsAtOnce
    // relies on.
    auto* shade = scene().find("shade");
    running = start_routine(engine::fade(shade ? shade->get_component<engine::Image>() : nullptr, how));
  }
};

class Fades : public ::testing::Test, protected engine_test::EngineFixture {
 protected:
  // The type must be registered before a scene names "Fader".
  Fades() { engine().types().add<Fader>("Fader"); }
  void load(engine::Fade how) {
    Fader::how = how;
    set_scene({{"objects", json::array({{{"name", "shade"}, {"components", json::array({{{"type", "Image"}, {"color", "#204080"}}})}},
                                        {{"name", "fader"}, {"components", json::array({{{"type", "Fader"}}})}}})}});
  }
  template <class T>
  T* on(const char* name) {
    auto* o = engine().scene()->find(name);
    return o ? o->get_component<T>() : nullptr;
  }
  float alpha() {
    auto* image = on<engine::Image>("shade");
    // NAN is near no number, so a missing image fails the opacity check instead of passing by
    // chance.
    return image ? image->color.a : NAN;
  }
  bool fading() {
    auto* fader = on<Fader>("fader");
    return fader && fader->running.running();
  }
};

// Stepping from 1 to 0 by 0.1 gives 1.0, 0.9 and so on down to 0.1: ten values, with the end value
// 0 left out. A smooth fade has no list of steps.
TEST_F(Fades, SteppedFadesSetTenValuesInASecondAndNeverReachTheEnd) {
  const auto out = engine::Fade::stepped(1, 0, 0.1f, 0.1).steps();
  ASSERT_EQ(out.size(), 10u);
  EXPECT_EQ(out.front(), 1.0f);
  EXPECT_NEAR(out.back(), 0.1f, 1e-5f);
  const auto in = engine::Fade::stepped(0, 1, 0.1f, 0.1).steps();
  ASSERT_EQ(in.size(), 10u);
  EXPECT_EQ(in.front(), 0.0f);
  EXPECT_NEAR(in.back(), 0.9f, 1e-5f);
  EXPECT_TRUE(engine::Fade::smooth(0, 1, 1).steps().empty());
}

struct FrameCase {
  const char* what;
  engine::Fade how;
  int frame;    ///< frames run
  float alpha;  ///< the opacity after them
  bool still_fading;
};

// GoogleTest finds this by argument lookup and prints it for a failing case in place of raw bytes.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.what << " after " << c.frame << " frames"; }

class FadeFrames : public Fades, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FadeFrames, OpacityFrameByFrame) {
  const FrameCase& c = GetParam();
  load(c.how);
  frames(c.frame);
  EXPECT_NEAR(alpha(), c.alpha, 1e-5f);
  EXPECT_EQ(fading(), c.still_fading);
}

// At 60 frames a second each stepped value is held for 6 frames, so the ten values fill 60 frames
// and the routine is done in frame 61. The smooth fades move by 1/60 a frame and finish one frame
// after they reach their end value.
constexpr engine::Fade kStepOut = engine::Fade::stepped(1, 0, 0.1f, 0.1);
constexpr engine::Fade kSmoothIn = engine::Fade::smooth(0, 1, 1);
constexpr engine::Fade kSmoothOut = engine::Fade::smooth(1, 0, 1);

INSTANTIATE_TEST_SUITE_P(
    Table, FadeFrames,
    ::testing::Values(FrameCase{"stepped out", kStepOut, 1, 1.0f, true},          // the first value at once
                      FrameCase{"stepped out", kStepOut, 6, 1.0f, true},          // held a tenth of a second
                      FrameCase{"stepped out", kStepOut, 7, 0.9f, true},
                      FrameCase{"stepped out", kStepOut, 60, 0.1f, true},         // the last value, still held
                      FrameCase{"stepped out", kStepOut, 61, 0.1f, false},        // held out, done
                      FrameCase{"smooth in", kSmoothIn, 1, 1.0f / 60, true},      // the first frame counts
                      FrameCase{"smooth in", kSmoothIn, 30, 0.5f, true},
                      // Sixty float sums of 1/60 land just below 1, so the end comes a frame later.
                      FrameCase{"smooth in", kSmoothIn, 60, 0.9999997f, true},
                      FrameCase{"smooth in", kSmoothIn, 61, 1.0f, true},
                      FrameCase{"smooth in", kSmoothIn, 62, 1.0f, false},
                      FrameCase{"smooth out", kSmoothOut, 1, 59.0f / 60, true},
                      FrameCase{"smooth out", kSmoothOut, 61, 0.0f, true},
                      FrameCase{"smooth out", kSmoothOut, 62, 0.0f, false}));

TEST_F(Fades, AFadeKeepsTheColourAndChangesOnlyTheOpacity) {
  load(kStepOut);
  // Frame 7 is the first with a changed opacity (0.9), so the colour is checked after the fade has
  // written to the image.
  frames(7);
  auto* image = on<engine::Image>("shade");
  ASSERT_NE(image, nullptr);
  EXPECT_NEAR(image->color.r, 0x20 / 255.0f, 1e-6f);
  EXPECT_NEAR(image->color.b, 0x80 / 255.0f, 1e-6f);
}

TEST_F(Fades, AFadeWhoseGraphicIsDestroyedEnds) {
  load(kSmoothIn);
  // Ten frames are well short of the sixty or so this fade needs, so it can only have ended
  // because its image is gone.
  frames(10);
  engine().scene()->destroy(engine().scene()->find("shade"));
  frames(2);
  EXPECT_FALSE(fading());
}

TEST_F(Fades, AFadeOfNothingEndsAtOnce) {
  // Set directly, since load() would also put a "shade" into the scene.
  Fader::how = kSmoothIn;
  set_scene({{"objects", json::array({{{"name", "fader"}, {"components", json::array({{{"type", "Fader"}}})}}})}});
  frames(1);
  EXPECT_FALSE(fading());
}

}  // namespace

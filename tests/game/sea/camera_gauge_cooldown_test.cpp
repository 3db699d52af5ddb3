/*
 * Moves the diver or taps item buttons, steps the game by frames or seconds, then reads the
 * camera's position or a button's state, ring and count. The camera tests depend on frame counts,
 * since the approach is per frame, while the cooldown tests depend on dive time, which stands
 * still under an open panel. `ring` and `text` reach a button's children by path.
 */
#include "game/sea/sea_itemcool.h"
#include "sea_fixture.h"

namespace sea_tests {
namespace {

float camera_y(testing_support::HeadlessGame& hg) { return engine::world_position(hg.object("Main Camera")).y; }

// 100 units away, the camera is 70 away after one frame and 49 after two.
TEST_F(SeaTest, TheCameraClosesThirtyPercentOfTheDistanceEachFrame) {
  enter_and_begin({.level = 3});
  put_diver({0, -1000});
  hg->frames(60);
  ASSERT_NEAR(camera_y(*hg), -1000, 0.01);
  put_diver({0, -1100});
  hg->frames(1);
  EXPECT_NEAR(camera_y(*hg), -1100 + 70, 0.01);
  hg->frames(1);
  EXPECT_NEAR(camera_y(*hg), -1100 + 49, 0.01);
}

struct ClampCase {
  int level;
  float lowest_camera;  ///< the level box's bottom plus half the view
};

class CameraClamp : public SeaTest, public ::testing::WithParamInterface<ClampCase> {};

// Both targets lie far outside every box, so the clamp decides the result. After 120 frames at 30%
// a frame, what is left of the distance is too small to disturb the exact comparison.
TEST_P(CameraClamp, KeepsTheViewInsideTheLevelsBox) {
  enter_and_begin({.level = GetParam().level});
  put_diver({0, -3000});
  hg->frames(120);
  EXPECT_FLOAT_EQ(camera_y(*hg), GetParam().lowest_camera);
  put_diver({0, 3000});
  hg->frames(120);
  EXPECT_FLOAT_EQ(camera_y(*hg), 720 - 360);
  EXPECT_FLOAT_EQ(engine::world_position(hg->object("Main Camera")).x, 0);
}

// Level 3, for example, has its bottom at -1800, and half the view above that is -1440.
INSTANTIATE_TEST_SUITE_P(Camera, CameraClamp,
                         ::testing::Values(ClampCase{1, -360 + 360}, ClampCase{2, -1080 + 360}, ClampCase{3, -1800 + 360}),
                         [](const auto& p) { return "level" + std::to_string(p.param.level); });

class Cooldown : public SeaTest {
 protected:
  game::sea_itemcool& cool(const std::string& button) { return hg->component<game::sea_itemcool>(button); }
  engine::Image& ring(const std::string& button) { return hg->component<engine::Image>(button + "/ring"); }
};

TEST_F(Cooldown, WithNoItemsTheButtonIsOffFromTheFirstFrame) {
  enter_and_begin({.items = {0, 3, 0, 0}});
  EXPECT_FALSE(enabled("net_active"));
  EXPECT_FALSE(ring("net_active").enabled());
  EXPECT_EQ(text("net_active/count/number"), "0");
  EXPECT_TRUE(enabled("boost_active"));
  EXPECT_TRUE(ring("boost_active").enabled());
  EXPECT_EQ(text("boost_active/count/number"), "3");
}

// The ring fills over 10 s: half full at 5 s, unchanged by 5 s under the panel, full at 10.05 s.
// The second use empties the stock, so the end of that cooldown must not enable the button.
TEST_F(Cooldown, UsingTheLastItemLeavesTheButtonOffAfterItsCooldown) {
  enter_and_begin({.items = {0, 0, 2, 0}});
  hg->tap("double_active");
  EXPECT_FALSE(enabled("double_active"));
  hg->seconds(5);
  EXPECT_NEAR(ring("double_active").fill_amount, 0.5, 0.02);
  // A cooldown stands still while a panel is open.
  dive().show_mesh();
  hg->seconds(5);
  EXPECT_NEAR(ring("double_active").fill_amount, 0.5, 0.02);
  dive().close_mesh();
  hg->seconds(5.05);
  EXPECT_TRUE(enabled("double_active"));
  EXPECT_FLOAT_EQ(ring("double_active").fill_amount, 1);
  hg->tap("double_active");
  EXPECT_EQ(Zuraviz::item_inven[Zuraviz::double_item], 0);
  hg->seconds(10.1);
  EXPECT_FALSE(enabled("double_active"));
  EXPECT_FALSE(ring("double_active").enabled());
}

TEST_F(Cooldown, ADamagedNegativeCountShowsZeroAndStaysOff) {
  enter_and_begin({.items = {-3, 0, 0, -1}});
  EXPECT_EQ(text("net_active/count/number"), "0");
  EXPECT_FALSE(enabled("net_active"));
  Zuraviz::hp = 0.001f;
  hg->frames(1);
  EXPECT_EQ(text("hp_num_text"), "0");
  EXPECT_TRUE(hg->shown("item_button_lock"));
}

// 0.0625 and 0.25 are exact in binary, so four steps leave exactly 0 and a strict "below zero"
// test would miss the end.
TEST_F(Cooldown, ACooldownLandingExactlyOnZeroEnds) {
  enter_and_begin({.items = {0, 2, 0, 0}});
  game::sea_itemcool& c = cool("boost_active");
  c.coolTime = 0.25f;
  c.StartCoolTime();
  for (int i = 0; i < 4; ++i) hg->engine().step(0.0625);
  EXPECT_TRUE(enabled("boost_active"));
}

}  // namespace
}  // namespace sea_tests

#include "sea_fixture.h"

namespace sea_tests {
namespace {

// The back key asks to go home, and closes what is open on top first.
TEST_F(SeaTest, TheBackKeyAsksToGoHomeAndClosesTheTopPanel) {
  enter_and_begin();
  hg->press_key(engine::Key::escape);
  EXPECT_TRUE(hg->shown("panel_return"));
  EXPECT_TRUE(dive().paused());
  hg->press_key(engine::Key::escape);
  EXPECT_FALSE(hg->shown("panel_return"));
  EXPECT_FALSE(dive().paused());
  EXPECT_FALSE(dive().going_farm);

  hg->tap("bag_button");
  ASSERT_TRUE(hg->shown("panel_bag"));
  hg->press_key(engine::Key::escape);
  EXPECT_FALSE(hg->shown("panel_bag"));
  EXPECT_FALSE(hg->shown("panel_return"));
  EXPECT_FALSE(dive().paused());
}

}  // namespace
}  // namespace sea_tests

// The farm's controller and plots keep plain pointers into their scene; these
// tests destroy what they point at and check that nothing is left dangling
// (run them under the sanitizers to see a use-after-free if one were).
#include <gtest/gtest.h>

#include "plots_support.h"

namespace {

class FarmReferences : public ::testing::Test {
 protected:
  void SetUp() override {
    game::UI_manager::currentState = game::UI_manager::UIstate::None;
    farm.load("farm");
    farm.frames(1);
  }
  void destroy(const std::string& name) { farm.engine().scene()->destroy(&farm.object(name)); }
  plots_test::Farm farm;
};

TEST_F(FarmReferences, TheResourceRecordListEmptiesWhenTheFarmIsLeft) {
  EXPECT_EQ(game::farm_manager::sea_items.size(), 9u);
  farm.engine().load_scene("store");
  farm.frames(1);
  EXPECT_EQ(farm.scene(), "store");
  EXPECT_TRUE(game::farm_manager::sea_items.empty());
}

TEST_F(FarmReferences, DestroyedPlotsRecordsAndTextsReadNullAndTheFarmPlaysOn) {
  destroy("farm3");
  destroy("farm_resources");
  destroy("money_text");
  destroy("panel_farmable_item");
  farm.frames(1);
  auto& m = farm.manager();
  EXPECT_EQ(m.farms.size(), 8u) << "a list keeps its places";
  EXPECT_EQ(m.farms[3], nullptr);
  EXPECT_NE(m.farms[2], nullptr);
  EXPECT_EQ(m.money, nullptr);
  EXPECT_EQ(m.sea_item_parent, nullptr);
  EXPECT_EQ(game::farm_manager::sea_items, (std::vector<engine::GameObject*>(9, nullptr)));
  EXPECT_EQ(m.farmable_items, (std::vector<engine::GameObject*>(9, nullptr)));
  for (int n : {0, 1, 2, 4, 5, 6, 7}) {
    EXPECT_EQ(farm.plot(n).item, nullptr) << "plot " << n << " referred to a record that is gone";
  }
  // Every operation that walks those lists still runs.
  game::Zuraviz::sea_item_number[0] = 1;
  m.show_farmable_item(2);
  m.start_farming();
  m.farming_info(3);
  m.data_save();
  EXPECT_EQ(m.Activated_farm_number(), 3);
  farm.seconds(3);
}

}  // namespace

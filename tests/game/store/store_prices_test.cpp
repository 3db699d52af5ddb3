#include <climits>
#include <fstream>

#include <nlohmann/json.hpp>

#include "game/store/equipment_info.h"
#include "game/store/store_item_info.h"
#include "store_fixture.h"

namespace store_tests {
namespace {

using game::Zuraviz;

// The store's list price of a raw catch is the farm record's raw price: one
// number per resource, written in two scene files.
TEST_F(StoreTest, CatchListPricesAreTheFarmRecordsRawPrices) {
  std::ifstream in(testing_support::asset_dir() / "prefabs" / "farm_resources.json");
  const auto records = nlohmann::json::parse(in);
  open_store();
  open_catch_page();
  ASSERT_EQ(records.at("children").size(), static_cast<std::size_t>(Zuraviz::kResourceCount));
  for (int k = 0; k < Zuraviz::kResourceCount; ++k) {
    const auto& record = records.at("children").at(static_cast<std::size_t>(k));
    EXPECT_EQ(catch_row(k).raw_price, record.at("components").at(0).at("raw_price").get<int>()) << record.at("name");
  }
}

TEST_F(StoreTest, PricesClimbWithTheResourceAndTheLevel) {
  open_store();
  open_produce_page();
  for (int k = 1; k < Zuraviz::kResourceCount; ++k) {
    EXPECT_GT(catch_row(k).raw_price, catch_row(k - 1).raw_price) << k;
    EXPECT_GT(produce_row(k).raw_price, produce_row(k - 1).raw_price) << k;
  }
  catch_page().return_to_home();
  open_equipment_page();
  for (auto* pieces : {&equipment().suits, &equipment().goggles, &equipment().flippers}) {
    ASSERT_EQ(pieces->size(), 3u);
    EXPECT_GT(pieces->at(0)->next_upgrade_price, 0);
    EXPECT_GT(pieces->at(1)->next_upgrade_price, pieces->at(0)->next_upgrade_price);
    // Nothing follows the top level: priced out of reach, its button stays grey.
    EXPECT_EQ(pieces->at(2)->next_upgrade_price, INT_MAX);
  }
}

}  // namespace
}  // namespace store_tests

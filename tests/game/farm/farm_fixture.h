#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/farm/GoogleAdsManager.h"
#include "game/farm/UI_manager.h"
#include "game/farm/farm_manager.h"
#include "game/state/Zuraviz.h"
#include "recording_ads_host.h"
#include "support/headless_game.h"

namespace farm_tests {

/// The real farm scene on the virtual clock, with the ad host recorded.
class FarmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::GoogleAdsManager::reset_statics();
    game::UI_manager::currentState = game::UI_manager::UIstate::None;
    game::farm_manager::is_repay_locked = false;
    game::farm_manager::is_sea_locked = false;
    game::set_ads_host(&ads);
    hg = std::make_unique<testing_support::HeadlessGame>();
  }
  void TearDown() override {
    hg.reset();
    game::set_ads_host(nullptr);
  }

  /// Loads the farm and runs its first frame; unless a test says otherwise,
  /// as a game past its introduction.
  void start_farm() {
    if (!hg->store().has_key("isNew")) hg->continue_past_tutorial();
    hg->load("farm");
    hg->frames(1);
  }
  game::farm_manager& fm() { return hg->component<game::farm_manager>("farm_manager"); }
  std::string text(const std::string& object) { return hg->component<engine::Text>(object).text; }
  engine::Image& image(const std::string& object) { return hg->component<engine::Image>(object); }
  /// Opens the keypad and types `digits` key by key.
  void type(const std::string& digits) {
    fm().repay();
    for (const char c : digits) fm().number_pad(std::string(1, c));
  }

  RecordingAdsHost ads;
  std::unique_ptr<testing_support::HeadlessGame> hg;
};

}  // namespace farm_tests

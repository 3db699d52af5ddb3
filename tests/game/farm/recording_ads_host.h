/*
 * Stands in for the ad host in tests, logging calls in order instead of showing ads.
 */
#pragma once

#include <string>
#include <vector>

#include "game/farm/ads_host.h"

namespace farm_tests {

/// Remembers every call the game makes into the ad host.
class RecordingAdsHost : public game::AdsHost {
 public:
  std::vector<std::string> calls;
  std::vector<std::string> init_args;

  // Hands out its own address as the activity, so Init can tell whether the game passed back the
  // same handle.
  game::AdsActivity current_activity() override { return {this}; }
  void Init(game::AdsActivity activity, const std::string& appId, const std::string& appKey, const std::string& rewardId,
            const std::string& InterstitiaId) override {
    calls.push_back("Init");
    // Holds the arguments of the latest Init only.
    init_args = {activity.handle == this ? "activity" : "none", appId, appKey, rewardId, InterstitiaId};
  }
  void ShowVideo() override { calls.push_back("ShowVideo"); }
  void ShowInterstitial() override { calls.push_back("ShowInterstitial"); }
};

}  // namespace farm_tests

#pragma once

#include <jni.h>

#include "game/farm/ads_host.h"

namespace game {

/// The app's Android activity as the ad host: static methods "Init",
/// "ShowVideo" and "ShowInterstitial" of the host's advertising class.
/// The Android shell builds it with the activity and installs it with set_ads_host.
class AndroidAdsHost : public AdsHost {
 public:
  AndroidAdsHost(JavaVM* vm, jobject activity, const char* ads_class);
  ~AndroidAdsHost() override;

  AdsActivity current_activity() override { return {activity_}; }
  void Init(AdsActivity activity, const std::string& appId, const std::string& appKey, const std::string& rewardId,
            const std::string& InterstitiaId) override;
  void ShowVideo() override { call_static_void("ShowVideo"); }
  void ShowInterstitial() override { call_static_void("ShowInterstitial"); }

 private:
  JNIEnv* env() const;
  void call_static_void(const char* method);

  JavaVM* vm_;
  jobject activity_;
  jclass class_ = nullptr;
};

}  // namespace game

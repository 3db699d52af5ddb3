#pragma once

#include <string>

namespace game {

/// The four identifiers the advertising host is initialised with.
struct AdsConfig {
  std::string appId;
  std::string appKey;
  std::string rewardId;
  std::string InterstitiaId;
};

/// The platform's activity, opaque to the game (none on the desktop).
struct AdsActivity {
  void* handle = nullptr;
};

/// The host that shows full-screen ads: the app's Android activity on a
/// phone, nothing on the desktop. No result ever comes back.
class AdsHost {
 public:
  virtual ~AdsHost() = default;
  virtual AdsActivity current_activity() = 0;
  virtual void Init(AdsActivity activity, const std::string& appId, const std::string& appKey,
                    const std::string& rewardId, const std::string& InterstitiaId) = 0;
  virtual void ShowVideo() = 0;
  virtual void ShowInterstitial() = 0;
};

/// The desktop build has no advertising: every call does nothing.
class DesktopAdsHost : public AdsHost {
 public:
  AdsActivity current_activity() override { return {}; }
  void Init(AdsActivity, const std::string&, const std::string&, const std::string&, const std::string&) override {}
  void ShowVideo() override {}
  void ShowInterstitial() override {}
};

/// The host in use; the desktop host unless the platform shell or a test set another.
AdsHost& ads_host();
/// Installs `host` (not owned; null restores the desktop host).
void set_ads_host(AdsHost* host);

}  // namespace game

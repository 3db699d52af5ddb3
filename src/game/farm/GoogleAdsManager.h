#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/type_registry.h"
#include "game/farm/ads_host.h"

namespace game {

/// Asks the platform host to show full-screen ads: initialises it once and
/// decides by a call counter which kind, if any, a request shows.
class GoogleAdsManager : public engine::Component {
 public:
  static inline std::string appId;
  static inline std::string appKey;
  static inline std::string rewardId;
  static inline std::string InterstitiaId;
  /// The host's ad class, set when the bridge object starts.
  static inline AdsHost* _tradPluseUtilsClass = nullptr;
  /// Requests since program start; not stored.
  static inline int num = 0;

  static void describe(engine::TypeBuilder<GoogleAdsManager>& t);
  void start() override;

  void AdsShow();
  static void ShowVideo();
  static void ShowInterstitialAd();

  /// Reads and checks the configuration file; none if it is absent or of the wrong shape.
  static std::optional<AdsConfig> read_config(const std::filesystem::path& file);
  /// Where the configuration file is: $TIDES_ADS_CONFIG, else config/ads.json beside the assets.
  static std::filesystem::path config_path(const std::filesystem::path& asset_root);
  /// Back to program start (tests).
  static void reset_statics();

 private:
  /// Fills the four identifiers on first use; false if the configuration is unusable.
  bool load_config_once();
  static inline bool config_tried_ = false;
  static inline bool config_ok_ = false;
};

}  // namespace game

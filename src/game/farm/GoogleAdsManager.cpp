/*
 * Sets up the platform's ad host from a local configuration file and passes show requests on to
 * it. start() removes a later copy of the bridge; otherwise it loads the identifiers, initialises
 * the host and keeps the object across scene loads. The show methods do nothing until a host has
 * been set. The state is static, so it outlives a single instance.
 */
#include "game/farm/GoogleAdsManager.h"

#include <cctype>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace game {

namespace {
DesktopAdsHost desktop_host;
AdsHost* current_host = &desktop_host;

// The advertising service's identifier shapes.
constexpr std::size_t kIdLength = 14;
constexpr std::size_t kKeyLength = 33;

bool well_formed(const std::string& s, std::size_t length) {
  if (s.size() != length) return false;
  for (const char c : s) {
    // The casts matter: the cctype functions are undefined for negative char values.
    if (!(std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)))) return false;
  }
  return true;
}
}  // namespace

AdsHost& ads_host() { return *current_host; }
// Null goes back to the desktop host; the pointer is not owned, so a host must outlive its use
// here.
void set_ads_host(AdsHost* host) { current_host = host ? host : &desktop_host; }

void GoogleAdsManager::describe(engine::TypeBuilder<GoogleAdsManager>& t) {
  t.op("AdsShow", &GoogleAdsManager::AdsShow);
}

std::filesystem::path GoogleAdsManager::config_path(const std::filesystem::path& asset_root) {
  // An empty variable counts as unset.
  if (const char* env = std::getenv("TIDES_ADS_CONFIG"); env && *env) return env;
  return asset_root.parent_path() / "config" / "ads.json";
}

std::optional<AdsConfig> GoogleAdsManager::read_config(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  // With exceptions off, broken JSON gives a discarded value, which the object check turns away.
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  auto text = [&j](const char* key) {
    // A missing or non-string entry becomes an empty string, which fails the length check below.
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  AdsConfig c{text("appId"), text("appKey"), text("rewardId"), text("InterstitiaId")};
  if (!well_formed(c.appId, kIdLength) || !well_formed(c.appKey, kKeyLength) || !well_formed(c.rewardId, kIdLength) ||
      !well_formed(c.InterstitiaId, kIdLength)) {
    return std::nullopt;
  }
  return c;
}

bool GoogleAdsManager::load_config_once() {
  if (config_tried_) return config_ok_;
  // Marked before reading, so a failed attempt is not repeated on later visits.
  config_tried_ = true;
  const auto c = read_config(config_path(engine().assets().root));
  if (!c) return false;
  appId = c->appId;
  appKey = c->appKey;
  rewardId = c->rewardId;
  InterstitiaId = c->InterstitiaId;
  config_ok_ = true;
  return true;
}

void GoogleAdsManager::start() {
  // The farm scene creates the bridge on every visit; the first one kept serves them all.
  if (engine::GameObject* kept = engine().persistent().find(game_object().name());
      kept && kept != &game_object()) {
    // Returning here keeps a later copy from initialising the host again.
    scene().destroy(&game_object());
    return;
  }
  // A host that was never initialised is never asked for an ad.
  if (load_config_once()) {
    AdsHost& host = ads_host();
    _tradPluseUtilsClass = &host;
    host.Init(host.current_activity(), appId, appKey, rewardId, InterstitiaId);
  }
  // Only a root object can be kept; the scene places the bridge at the root.
  if (!game_object().parent()) engine().keep_across_loads(game_object());
}

void GoogleAdsManager::AdsShow() {
  num += 1;
  // Even calls are tested first: of calls 1 to 6, the 2nd, 4th and 6th ask for an interstitial,
  // the 3rd for a video, the 1st and 5th for nothing.
  if (num % 2 == 0) {
    ShowInterstitialAd();
  } else if (num % 3 == 0) {
    ShowVideo();
  }
}

void GoogleAdsManager::ShowVideo() {
  if (_tradPluseUtilsClass) _tradPluseUtilsClass->ShowVideo();
}

void GoogleAdsManager::ShowInterstitialAd() {
  if (_tradPluseUtilsClass) _tradPluseUtilsClass->ShowInterstitial();
}

// current_host is left alone, so a host given to set_ads_host() stays in use.
void GoogleAdsManager::reset_statics() {
  appId.clear();
  appKey.clear();
  rewardId.clear();
  InterstitiaId.clear();
  _tradPluseUtilsClass = nullptr;
  num = 0;
  config_tried_ = config_ok_ = false;
}

}  // namespace game

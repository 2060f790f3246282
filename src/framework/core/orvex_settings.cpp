#include "framework/core/orvex_settings.h"

#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/atomic_file.h"
#include "platform/log.h"
#include "platform/settings_file.h"

namespace Orvex {
namespace {

bool IsPrintableAscii(const std::string& text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c > 0x7e) return false;
  }
  return true;
}

}  // namespace

std::optional<OrvexSettings> OrvexSettings::Parse(const std::string& text,
                                                  const std::string& source, std::string& error) {
  nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    error = source + ": not valid JSON";
    return std::nullopt;
  }
  if (!root.is_object()) {
    error = source + ": the top level is not an object";
    return std::nullopt;
  }
  OrvexSettings settings;
  auto fail = [&](const char* name, const char* what) {
    error = source + ": \"" + name + "\" must be " + what;
    return std::nullopt;
  };
  // Reads each present member of the list into its field; false (error set) at the first of the
  // wrong type.
  auto readAll = [&]<typename T>(std::initializer_list<std::pair<const char*, T*>> members) {
    for (auto [name, field] : members) {
      auto it = root.find(name);
      if (it == root.end()) continue;
      const bool fits = std::is_same_v<T, bool> ? it->is_boolean() : it->is_string();
      if (!fits) {
        fail(name, std::is_same_v<T, bool> ? "true or false" : "a text");
        return false;
      }
      *field = it->template get<T>();
    }
    return true;
  };
  if (!readAll(std::initializer_list<std::pair<const char*, bool*>>{
          {"encryptedPlayerPrefs", &settings.encryptedPlayerPrefs},
          {"LoadAdvertisementModule", &settings.LoadAdvertisementModule},
          {"LoadAnalyticsModule", &settings.LoadAnalyticsModule},
          {"LoadIAPModule", &settings.LoadIAPModule},
          {"LoadRateManager", &settings.LoadRateManager},
          {"LoadNotificationsModule", &settings.LoadNotificationsModule},
          {"LoadLocalizationManager", &settings.LoadLocalizationManager}})) {
    return std::nullopt;
  }
  if (!readAll(std::initializer_list<std::pair<const char*, std::string*>>{
          {"Zenkor_AppKeyAndroid", &settings.Zenkor_AppKeyAndroid},
          {"Zenkor_AppKeyIOS", &settings.Zenkor_AppKeyIOS},
          {"AdMob_AppKeyAndroid", &settings.AdMob_AppKeyAndroid},
          {"AdMob_AppKeyIOS", &settings.AdMob_AppKeyIOS},
          {"AdMobBidding_BannerKeyAndroid", &settings.AdMobBidding_BannerKeyAndroid},
          {"AdMobBidding_InterstitialKeyAndroid", &settings.AdMobBidding_InterstitialKeyAndroid},
          {"AdMobBidding_RewardedKeyAndroid", &settings.AdMobBidding_RewardedKeyAndroid},
          {"AdMobBidding_BannerKeyIOS", &settings.AdMobBidding_BannerKeyIOS},
          {"AdMobBidding_InterstitialKeyIOS", &settings.AdMobBidding_InterstitialKeyIOS},
          {"AdMobBidding_RewardedKeyIOS", &settings.AdMobBidding_RewardedKeyIOS},
          {"Ironsource_AppKeyAndroid", &settings.Ironsource_AppKeyAndroid},
          {"Ironsource_AppKeyIOS", &settings.Ironsource_AppKeyIOS},
          {"UnityAds_GameIdAndroid", &settings.UnityAds_GameIdAndroid},
          {"UnityAds_GameIdIOS", &settings.UnityAds_GameIdIOS},
          {"AppLovin_SDK_KEY", &settings.AppLovin_SDK_KEY},
          {"AppLovin_Interstitial_Android_AppUnitID",
           &settings.AppLovin_Interstitial_Android_AppUnitID},
          {"AppLovin_Rewarded_Android_AppUnitID", &settings.AppLovin_Rewarded_Android_AppUnitID},
          {"AppLovin_Banner_Android_AppUnitID", &settings.AppLovin_Banner_Android_AppUnitID},
          {"AppLovin_Interstitial_iOS_AppUnitID", &settings.AppLovin_Interstitial_iOS_AppUnitID},
          {"AppLovin_Rewarded_iOS_AppUnitID", &settings.AppLovin_Rewarded_iOS_AppUnitID},
          {"AppLovin_Banner_iOS_AppUnitID", &settings.AppLovin_Banner_iOS_AppUnitID},
          {"localizationFile", &settings.localizationFile},
          {"localizationLanguage", &settings.localizationLanguage},
          {"androidIcon", &settings.androidIcon},
          {"iosIcon", &settings.iosIcon},
          {"sceneToLoad", &settings.sceneToLoad},
          {"logoBackgroundSprite", &settings.logoBackgroundSprite},
          {"logoCorporationSprite", &settings.logoCorporationSprite},
          {"logoSoundClip", &settings.logoSoundClip},
          {"splashPanel", &settings.splashPanel},
          {"AttributionConfigurationTemplate", &settings.AttributionConfigurationTemplate}})) {
    return std::nullopt;
  }
  if (auto it = root.find("animationTime"); it != root.end()) {
    if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 60) {
      return fail("animationTime", "a whole number of seconds from 0 to 60");
    }
    settings.animationTime = static_cast<int>(it->get<int64_t>());
  }
  if (auto it = root.find("rateSettings"); it != root.end()) {
    auto rate = RateSettings::FromJson(*it, source, error);
    if (!rate) return std::nullopt;
    settings.rateSettings = *rate;
  }
  if (auto it = root.find("notificationsSettings"); it != root.end()) {
    auto notifications = NotificationsSettings::FromJson(*it, source, error);
    if (!notifications) return std::nullopt;
    settings.notificationsSettings = *notifications;
  }
  if (auto it = root.find("consent"); it != root.end()) {
    auto consent = ConsentSettings::FromJson(*it, source, error);
    if (!consent) return std::nullopt;
    settings.consent = *consent;
  }
  if (auto it = root.find("localizedFonts"); it != root.end()) {
    if (!it->is_array()) return fail("localizedFonts", "a list of {\"language\", \"font\"}");
    for (const auto& entry : *it) {
      if (!entry.is_object() || entry.size() != 2 || !entry.contains("language") ||
          !entry["language"].is_string() || !entry.contains("font") || !entry["font"].is_string()) {
        return fail("localizedFonts", "a list of {\"language\", \"font\"}");
      }
      settings.localizedFonts.push_back({entry["language"], entry["font"]});
    }
  }
  if (auto it = root.find("playerPrefsKeyPrefix"); it != root.end()) {
    if (!it->is_string() || it->get<std::string>().size() != 4 ||
        !IsPrintableAscii(it->get<std::string>())) {
      error = source + ": \"playerPrefsKeyPrefix\" must be a text of 4 printable ASCII characters";
      return std::nullopt;
    }
    settings.playerPrefsKeyPrefix = it->get<std::string>();
  }
  return settings;
}

std::optional<OrvexSettings> OrvexSettings::TryLoad(const std::filesystem::path& path,
                                                    std::string& error) {
  auto text = platform::ReadFile(path);
  if (!text) {
    error = path.string() + ": cannot be read";
    return std::nullopt;
  }
  return Parse(*text, path.string(), error);
}

OrvexSettings OrvexSettings::Load(const std::filesystem::path& path) {
  return platform::SettingsFile<OrvexSettings>::Load(path, "framework settings");
}

const OrvexSettings& OrvexSettings::Instance() {
  return platform::SettingsFile<OrvexSettings>::Instance("framework settings");
}

void OrvexSettings::SetInstance(const OrvexSettings& settings) {
  platform::SettingsFile<OrvexSettings>::Set(settings);
}

void OrvexSettings::ResetInstance() {
  platform::SettingsFile<OrvexSettings>::Reset();
}

}  // namespace Orvex

#include "framework/core/orvex_settings.h"

#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/atomic_file.h"
#include "platform/json_reader.h"
#include "framework/purchases/purchase_settings.h"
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

// [SECTION] Adverts.

// Reads one optional member into field; false (with error naming the member) on a wrong type.
template <typename T>
bool ReadMember(const nlohmann::json& root, const char* name, T& field, const std::string& source,
                std::string& error) {
  auto it = root.find(name);
  if (it == root.end()) return true;
  bool fits = false;
  const char* expected = "";
  if constexpr (std::is_same_v<T, bool>) {
    fits = it->is_boolean();
    expected = "true or false";
  } else if constexpr (std::is_same_v<T, int>) {
    fits = it->is_number_integer() && it->get<int64_t>() >= INT32_MIN &&
           it->get<int64_t>() <= INT32_MAX;
    expected = "a whole number";
  } else if constexpr (std::is_same_v<T, float>) {
    fits = it->is_number() && it->get<double>() >= 0 && it->get<double>() <= 3600;
    expected = "a number of seconds from 0 to 3600";
  } else {
    fits = it->is_string();
    expected = "a text";
  }
  if (!fits) {
    error = source + ": \"" + name + "\" must be " + expected;
    return false;
  }
  field = it->get<T>();
  return true;
}

bool ParseAdvertSettings(const nlohmann::json& root, OrvexSettings& settings,
                         const std::string& source, std::string& error) {
  const std::pair<const char*, bool*> flags[] = {
      {"enableInterstitial", &settings.enableInterstitial},
      {"enableRewardedVideo", &settings.enableRewardedVideo},
      {"enableBanner", &settings.enableBanner},
      {"activateLog", &settings.activateLog},
      {"activateTest", &settings.activateTest},
  };
  for (const auto& [name, field] : flags) {
    if (!ReadMember(root, name, *field, source, error)) return false;
  }
  if (!ReadMember(root, "fromLevel", settings.fromLevel, source, error) ||
      !ReadMember(root, "videoRewardAmount", settings.videoRewardAmount, source, error) ||
      !ReadMember(root, "DesktopAds_LoadDelaySeconds", settings.DesktopAds_LoadDelaySeconds, source,
                  error)) {
    return false;
  }
  if (auto it = root.find("bannerPosition"); it != root.end()) {
    if (*it == "top") {
      settings.bannerPosition = BannerPosition::top;
    } else if (*it == "bottom") {
      settings.bannerPosition = BannerPosition::bottom;
    } else {
      error = source + ": \"bannerPosition\" must be \"top\" or \"bottom\"";
      return false;
    }
  }
  if (auto it = root.find("DesktopAds_Fill"); it != root.end()) {
    if (*it == "fill") {
      settings.DesktopAds_Fill = DesktopAdFill::Fill;
    } else if (*it == "fail") {
      settings.DesktopAds_Fill = DesktopAdFill::FailToLoad;
    } else if (*it == "never") {
      settings.DesktopAds_Fill = DesktopAdFill::NeverFill;
    } else {
      error = source + ": \"DesktopAds_Fill\" must be \"fill\", \"fail\" or \"never\"";
      return false;
    }
  }
  if (auto it = root.find("advertisementProviders"); it != root.end()) {
    settings.advertisementProviders.clear();
    bool fits = it->is_array();
    for (const auto& entry : fits ? *it : nlohmann::json::array()) {
      auto provider = entry.is_string() ? ProviderNamed(entry.get<std::string>()) : std::nullopt;
      if (!provider) {
        fits = false;
        break;
      }
      settings.advertisementProviders.push_back(*provider);
    }
    if (!fits) {
      error = source +
              ": \"advertisementProviders\" must be a list of provider names (Zenkor, AdMob, "
              "Ironsource, UnityAds, Chartboost, AppLovin, AdMobBidding, Desktop)";
      return false;
    }
  }
  if (auto it = root.find("TestDeviceIds"); it != root.end()) {
    settings.TestDeviceIds.clear();
    bool fits = it->is_array();
    for (const auto& entry : fits ? *it : nlohmann::json::array()) {
      if (!entry.is_string()) {
        fits = false;
        break;
      }
      settings.TestDeviceIds.push_back(entry.get<std::string>());
    }
    if (!fits) {
      error = source + ": \"TestDeviceIds\" must be a list of texts";
      return false;
    }
  }
  return true;
}

bool ParseAnalytics(const nlohmann::json& root, const std::string& source, OrvexSettings& settings,
                    std::string& error) {
  if (auto it = root.find("analyticsSettings"); it != root.end()) {
    settings.analyticsSettings =
        AnalyticsSettings::FromJson(*it, source + ": \"analyticsSettings\"", error);
    if (!settings.analyticsSettings) return false;
  }
  if (auto it = root.find("analyticsProviders"); it != root.end()) {
    bool ok = it->is_array();
    for (size_t i = 0; ok && i < it->size(); ++i) {
      const nlohmann::json& name = (*it)[i];
      auto provider =
          name.is_string() ? ParseAnalyticsProvider(name.get<std::string>()) : std::nullopt;
      ok = provider.has_value();
      if (ok) settings.analyticsProviders.push_back(*provider);
    }
    if (!ok) {
      error = source +
              ": \"analyticsProviders\" must be a list of \"Facebook\", \"Firebase\" or "
              "\"LocalFile\"";
      return false;
    }
  }
  return true;
}

}  // namespace

const char* ToString(AdvertisementProviders provider) {
  switch (provider) {
    case AdvertisementProviders::Zenkor:
      return "Zenkor";
    case AdvertisementProviders::AdMob:
      return "AdMob";
    case AdvertisementProviders::Ironsource:
      return "Ironsource";
    case AdvertisementProviders::UnityAds:
      return "UnityAds";
    case AdvertisementProviders::Chartboost:
      return "Chartboost";
    case AdvertisementProviders::AppLovin:
      return "AppLovin";
    case AdvertisementProviders::AdMobBidding:
      return "AdMobBidding";
    case AdvertisementProviders::Desktop:
      return "Desktop";
  }
  return "Unknown";
}

std::optional<AdvertisementProviders> ProviderNamed(const std::string& name) {
  for (int value = 0; value <= static_cast<int>(AdvertisementProviders::Desktop); ++value) {
    const auto provider = static_cast<AdvertisementProviders>(value);
    if (name == ToString(provider)) return provider;
  }
  return std::nullopt;
}

std::optional<OrvexSettings> OrvexSettings::Parse(const std::string& text,
                                                  const std::string& source, std::string& error) {
  std::string parseError;
  const auto parsed = platform::ParseJson(text, parseError);
  if (!parsed) {
    error = source + ": " + parseError;
    return std::nullopt;
  }
  const nlohmann::json& root = *parsed;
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
  if (!ParseAdvertSettings(root, settings, source, error)) return std::nullopt;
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
  if (!ParseAnalytics(root, source, settings, error)) return std::nullopt;
  if (!ParsePurchaseSettings(root, settings, source, error)) return std::nullopt;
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

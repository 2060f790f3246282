#pragma once
// The framework's settings asset, read from "config/orvex_settings.json" in the read-only data
// folder. Only the fields the framework uses so far exist; later modules add theirs here, each with
// its default, so an older settings file keeps loading.
//
// File layout (every member optional; a missing member keeps its default):
//   {
//     "encryptedPlayerPrefs": true,      // preferences file enciphered (see Pellow::PlayerPrefs)
//     "playerPrefsKeyPrefix": "abcd",    // 4 printable ASCII characters that start the cipher key
//     "sceneToLoad": "Map", "animationTime": 3, ...   // start-up, module switches, network keys
//     "enableInterstitial": true, "fromLevel": 0, "enableRewardedVideo": true,
//     "videoRewardAmount": 1, "enableBanner": true, "bannerPosition": "bottom",
//     "advertisementProviders": ["Desktop"],        // adapters in mediation order
//     "activateTest": false, "TestDeviceIds": [],
//     "DesktopAds_LoadDelaySeconds": 1.5, "DesktopAds_Fill": "fill"  // or "fail", "never"
//   }
// A member of the wrong type or value is an error naming the file and the member. Start-up reads
// the file with TryLoad and ends the app on such an error; Load and Instance keep the defaults.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/analytics/analytics_settings.h"
#include "framework/core/gdpr_manager.h"
#include "framework/core/notifications_manager.h"
#include "framework/core/rate_settings.h"
#include "framework/localization/localization_manager.h"
#include "framework/purchases/iap.h"

namespace Orvex {

// [SECTION] Advert vocabulary shared by the settings and the advert module.
enum class BannerPosition : int { top = 0, bottom = 1 };
// Desktop is our own advert network for desktop builds (a card for another game of the studio).
enum class AdvertisementProviders : int {
  Zenkor = 0,
  AdMob = 1,
  Ironsource = 2,
  UnityAds = 3,
  Chartboost = 4,
  AppLovin = 5,
  AdMobBidding = 6,
  Desktop = 7,
};
// The provider's name as the settings file and the log spell it ("AdMobBidding").
const char* ToString(AdvertisementProviders provider);
std::optional<AdvertisementProviders> ProviderNamed(const std::string& name);

// How the desktop advert network answers a load: fills after its delay, fails (the retry path),
// or never answers (the not-ready path).
enum class DesktopAdFill : int { Fill = 0, FailToLoad = 1, NeverFill = 2 };

struct OrvexSettings {
  bool encryptedPlayerPrefs = true;  // security mode of the preferences store
  // Start of the preferences cipher key; only the settings file gives it (empty = not configured,
  // and the enciphered preferences file is then left alone). Files enciphered with another prefix
  // do not decipher, so changing it in a released build makes every player's values start over.
  std::string playerPrefsKeyPrefix;

  // Module switches.
  bool LoadAdvertisementModule = false;
  bool LoadAnalyticsModule = false;
  bool LoadIAPModule = false;
  bool LoadRateManager = false;
  bool LoadNotificationsModule = false;
  bool LoadLocalizationManager = false;

  // [SECTION] Adverts. Network keys and unit identifiers: none on the desktop, so they ship empty.
  bool enableInterstitial = true;
  int fromLevel = 0;
  bool enableRewardedVideo = true;
  int videoRewardAmount = 1;
  bool enableBanner = true;
  BannerPosition bannerPosition = BannerPosition::bottom;
  std::vector<AdvertisementProviders> advertisementProviders;
  std::string Zenkor_AppKeyAndroid, Zenkor_AppKeyIOS;
  std::string AdMob_AppKeyAndroid, AdMob_AppKeyIOS;
  std::string AdMobBidding_BannerKeyAndroid, AdMobBidding_InterstitialKeyAndroid,
      AdMobBidding_RewardedKeyAndroid;
  std::string AdMobBidding_BannerKeyIOS, AdMobBidding_InterstitialKeyIOS,
      AdMobBidding_RewardedKeyIOS;
  std::string Ironsource_AppKeyAndroid, Ironsource_AppKeyIOS;
  std::string UnityAds_GameIdAndroid, UnityAds_GameIdIOS;
  std::string AppLovin_SDK_KEY;
  std::string AppLovin_Interstitial_Android_AppUnitID, AppLovin_Rewarded_Android_AppUnitID,
      AppLovin_Banner_Android_AppUnitID;
  std::string AppLovin_Interstitial_iOS_AppUnitID, AppLovin_Rewarded_iOS_AppUnitID,
      AppLovin_Banner_iOS_AppUnitID;
  bool activateLog = false;
  bool activateTest = false;
  std::vector<std::string> TestDeviceIds;
  // The desktop advert network: seconds before a load answers, and how it answers.
  float DesktopAds_LoadDelaySeconds = 1.5f;
  DesktopAdFill DesktopAds_Fill = DesktopAdFill::Fill;

  // Localization.
  std::string localizationFile;
  std::string localizationLanguage = "base";
  std::vector<LocalizedFont> localizedFonts;  // "localizedFonts": [{"language", "font"}]

  // Rating prompt, reminders and consent: objects of their own in the file ("rateSettings",
  // "notificationsSettings", "consent"), each member optional.
  RateSettings rateSettings;
  std::string androidIcon, iosIcon;  // sprite paths of the game's icon for the rating dialog
  NotificationsSettings notificationsSettings;
  ConsentSettings consent;

  // Start-up: the first game scene (empty: stay on the logo), the logo's and the splash's time on
  // screen, and the resource paths of the logo screen's pictures, sound and optional templates
  // (empty: none).
  std::string sceneToLoad;
  int animationTime = 3;  // seconds
  std::string logoBackgroundSprite;
  std::string logoCorporationSprite;
  std::string logoSoundClip;
  std::string splashPanel;
  std::string AttributionConfigurationTemplate;

  // Analytics: the facade does nothing unless the module is loaded, its settings are given and at
  // least one provider is listed. File members: "LoadAnalyticsModule" (bool),
  // "analyticsSettings" (object, see analytics_settings.h), "analyticsProviders" (list of
  // provider names: "Facebook", "Firebase", "LocalFile").
  std::optional<AnalyticsSettings> analyticsSettings;
  std::vector<AnalyticsProviders> analyticsProviders;
  // Purchases (file members in framework/purchases/purchase_settings.h; LoadIAPModule above).
  bool AnySaleStopsAds = false;  // any successful purchase also switches adverts off
  AndroidStores AndroidStore = AndroidStores::GooglePlay;
  std::vector<IAP> iaps;         // the catalogue, in shop order
  std::string testStoreFailure;  // desktop test store: purchases fail with this reason

  static constexpr const char* kFileName = "config/orvex_settings.json";

  // Parses the settings text; on error returns nothing and sets error to "<source>: <what>".
  [[nodiscard]] static std::optional<OrvexSettings> Parse(const std::string& text,
                                                          const std::string& source,
                                                          std::string& error);
  // Reads the file; nothing when it is missing or malformed, with error naming the file and field.
  [[nodiscard]] static std::optional<OrvexSettings> TryLoad(const std::filesystem::path& path,
                                                            std::string& error);
  // Reads the file; a missing or malformed file logs an error naming it and gives the defaults.
  static OrvexSettings Load(const std::filesystem::path& path);

  // The settings in use: loaded from the read-only data folder on first use.
  static const OrvexSettings& Instance();
  // Replaces the settings in use (start-up with a scene-assigned asset, tests).
  static void SetInstance(const OrvexSettings& settings);
  // Forgets the settings in use, so the next Instance() reads the file again.
  static void ResetInstance();
};

}  // namespace Orvex

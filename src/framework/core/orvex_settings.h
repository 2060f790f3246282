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
//   }
// A member of the wrong type or value is an error naming the file and the member. Start-up reads
// the file with TryLoad and ends the app on such an error; Load and Instance keep the defaults.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/gdpr_manager.h"
#include "framework/core/notifications_manager.h"
#include "framework/core/rate_settings.h"
#include "framework/localization/localization_manager.h"

namespace Orvex {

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

  // Advert network keys and unit identifiers: none on the desktop, so they ship empty.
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

  static constexpr const char* kFileName = "config/orvex_settings.json";

  // Parses the settings text; on error returns nothing and sets error to "<source>: <what>".
  static std::optional<OrvexSettings> Parse(const std::string& text, const std::string& source,
                                            std::string& error);
  // Reads the file; nothing when it is missing or malformed, with error naming the file and field.
  static std::optional<OrvexSettings> TryLoad(const std::filesystem::path& path,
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

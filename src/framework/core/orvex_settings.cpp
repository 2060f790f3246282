/*
 * Turns the framework's JSON settings text into an OrvexSettings value, starting from the defaults
 * and overwriting only the members that are present. Parse drives one SettingsReader through the
 * plain switches and texts, the adverts, the module objects, the fonts, the key prefix, analytics
 * and purchases, and finally refuses whatever is left over. The helpers report a bad member by
 * throwing through the reader, and Parse turns that into an empty result with a message. TryLoad
 * adds reading the file, while Load and the shared instance are handled by platform::SettingsFile.
 */
#include "framework/core/orvex_settings.h"

#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/purchases/purchase_settings.h"
#include "platform/atomic_file.h"
#include "platform/json_reader.h"
#include "platform/log.h"
#include "platform/settings_file.h"
#include "platform/settings_reader.h"

namespace Orvex {
namespace {

using platform::Presence;
using platform::SettingsReader;

// Every framework setting has a default: a file may leave any member out.
constexpr Presence kOptional = Presence::Defaulted;

// Works on bytes, not characters: a UTF-8 letter outside ASCII, such as the two bytes 0xC3 0xB1,
// is refused because both are above 0x7e. Empty text passes, so a caller that needs a length must
// check it as well.
bool IsPrintableAscii(const std::string& text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c > 0x7e) return false;
  }
  return true;
}

// Analytics, rating, reminders and consent: each module reads its own object, whose members
// errors name as "<module>.<member>".
template <typename Settings, typename Field>
void ReadModule(SettingsReader& reader, const char* name, Field& field) {
  // When the object is absent, the field keeps its default. When it is present, the whole field is
  // replaced by what the module's own Read returns.
  if (auto module = reader.Object(name, kOptional)) field = Settings::Read(*module);
}

// [SECTION] Adverts.

// One of names, or a failure naming the choices.
template <typename Enum, size_t N>
Enum ReadChoice(const nlohmann::json& value, const std::pair<const char*, Enum> (&choices)[N],
                SettingsReader& reader, const char* name, const char* expected) {
  // The comparison is exact and case-sensitive, so "Top" does not match "top". A value that is not
  // a text equals none of the names and ends in the same failure.
  for (const auto& [text, choice] : choices) {
    if (value == text) return choice;
  }
  // Nothing is returned after this call, so the function relies on Fail throwing.
  reader.Fail(name, std::string("must be ") + expected);
}

void ReadAdvertSettings(SettingsReader& reader, OrvexSettings& settings) {
  reader.Bools({{"enableInterstitial", &settings.enableInterstitial},
                {"enableRewardedVideo", &settings.enableRewardedVideo},
                {"enableBanner", &settings.enableBanner},
                {"activateLog", &settings.activateLog},
                {"activateTest", &settings.activateTest}},
               kOptional);
  reader.Int("fromLevel", settings.fromLevel, INT32_MIN, INT32_MAX, kOptional);
  reader.Int("videoRewardAmount", settings.videoRewardAmount, INT32_MIN, INT32_MAX, kOptional);
  reader.Number("DesktopAds_LoadDelaySeconds", settings.DesktopAds_LoadDelaySeconds, 0, 3600,
                kOptional);
  if (const auto* value = reader.Member("bannerPosition", kOptional)) {
    static constexpr std::pair<const char*, BannerPosition> kPositions[] = {
        {"top", BannerPosition::top}, {"bottom", BannerPosition::bottom}};
    settings.bannerPosition =
        ReadChoice(*value, kPositions, reader, "bannerPosition", "\"top\" or \"bottom\"");
  }
  if (const auto* value = reader.Member("DesktopAds_Fill", kOptional)) {
    // The words in the file are not the enumerator names: "fail" selects FailToLoad and "never"
    // selects NeverFill.
    static constexpr std::pair<const char*, DesktopAdFill> kFills[] = {
        {"fill", DesktopAdFill::Fill},
        {"fail", DesktopAdFill::FailToLoad},
        {"never", DesktopAdFill::NeverFill}};
    settings.DesktopAds_Fill =
        ReadChoice(*value, kFills, reader, "DesktopAds_Fill", "\"fill\", \"fail\" or \"never\"");
  }
  if (const auto* value = reader.Member("advertisementProviders", kOptional)) {
    // The defaults are cleared only when the member is present, so an empty list in the file means
    // no providers, while leaving the member out keeps the default list.
    settings.advertisementProviders.clear();
    bool fits = value->is_array();
    // A value that is not a list is replaced by an empty one, so the loop is skipped and the one
    // failure below serves both a wrong type and a wrong name. Without this, iterating over an
    // object would visit its values as if they were entries.
    for (const auto& entry : fits ? *value : nlohmann::json::array()) {
      auto provider = entry.is_string() ? ProviderNamed(entry.get<std::string>()) : std::nullopt;
      if (!provider) {
        fits = false;
        break;
      }
      // Providers are stored in the order of the file, and a name given twice is stored twice.
      settings.advertisementProviders.push_back(*provider);
    }
    if (!fits) {
      reader.Fail("advertisementProviders",
                  "must be a list of provider names (Zenkor, AdMob, Ironsource, UnityAds, "
                  "Chartboost, AppLovin, AdMobBidding, Desktop)");
    }
  }
  if (const auto* value = reader.Member("TestDeviceIds", kOptional)) {
    // As with the providers, a present list replaces the default one, and an entry that is not a
    // text refuses the whole member.
    settings.TestDeviceIds.clear();
    bool fits = value->is_array();
    for (const auto& entry : fits ? *value : nlohmann::json::array()) {
      if (!entry.is_string()) {
        fits = false;
        break;
      }
      settings.TestDeviceIds.push_back(entry.get<std::string>());
    }
    if (!fits) reader.Fail("TestDeviceIds", "must be a list of texts");
  }
}

// [SECTION] Analytics.

void ReadAnalytics(SettingsReader& reader, OrvexSettings& settings) {
  ReadModule<AnalyticsSettings>(reader, "analyticsSettings", settings.analyticsSettings);
  if (const auto* value = reader.Member("analyticsProviders", kOptional)) {
    bool ok = value->is_array();
    // ok is tested before the size, so a value that is not a list never enters the loop. The first
    // bad entry ends it: ["Firebase", 5] takes Firebase, then stops at i = 1 because 5 is not a
    // text, and the failure below is raised.
    for (size_t i = 0; ok && i < value->size(); ++i) {
      const nlohmann::json& name = (*value)[i];
      auto provider =
          name.is_string() ? ParseAnalyticsProvider(name.get<std::string>()) : std::nullopt;
      ok = provider.has_value();
      if (ok) settings.analyticsProviders.push_back(*provider);
    }
    if (!ok) {
      reader.Fail("analyticsProviders",
                  "must be a list of \"Facebook\", \"Firebase\" or \"LocalFile\"");
    }
  }
}

}  // namespace

// These are also the names accepted in the settings file, because ProviderNamed compares against
// them; changing one here changes what existing files may contain.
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
  // Trying each value against ToString avoids a second table of names. The loop ends at Desktop,
  // so a provider with a higher value would not be found by name.
  for (int value = 0; value <= static_cast<int>(AdvertisementProviders::Desktop); ++value) {
    const auto provider = static_cast<AdvertisementProviders>(value);
    if (name == ToString(provider)) return provider;
  }
  return std::nullopt;
}

std::optional<OrvexSettings> OrvexSettings::Parse(const std::string& text,
                                                  const std::string& source, std::string& error) {
  // Values are gathered in a local object, so a failure halfway returns nothing and no partly read
  // settings reach the caller.
  OrvexSettings settings;
  try {
    const nlohmann::json root = SettingsReader::ParseObject(text, source);
    SettingsReader reader(root, source);
    reader.Bools({{"encryptedPlayerPrefs", &settings.encryptedPlayerPrefs},
                  {"LoadAdvertisementModule", &settings.LoadAdvertisementModule},
                  {"LoadAnalyticsModule", &settings.LoadAnalyticsModule},
                  {"LoadRateManager", &settings.LoadRateManager},
                  {"LoadNotificationsModule", &settings.LoadNotificationsModule},
                  {"LoadLocalizationManager", &settings.LoadLocalizationManager}},
                 kOptional);
    // Each text is read under the name of its own field. A new text setting needs an entry here;
    // otherwise the final RefuseOthers would reject a file that uses it.
    reader.Texts(
        {{"Zenkor_AppKeyAndroid", &settings.Zenkor_AppKeyAndroid},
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
         {"AttributionConfigurationTemplate", &settings.AttributionConfigurationTemplate}},
        kOptional);
    ReadAdvertSettings(reader, settings);
    // Whole seconds from 0 to 60. LogoSceneManager uses the value for the logo and again for a
    // splash panel without a button, so 3 puts the panel up at 3 seconds and the consent step at
    // 6.
    reader.Int("animationTime", settings.animationTime, 0, 60, kOptional);
    ReadModule<RateSettings>(reader, "rateSettings", settings.rateSettings);
    ReadModule<NotificationsSettings>(reader, "notificationsSettings",
                                      settings.notificationsSettings);
    ReadModule<ConsentSettings>(reader, "consent", settings.consent);
    if (const auto* fonts = reader.Member("localizedFonts", kOptional)) {
      const char* expected = "must be a list of {\"language\", \"font\"}";
      if (!fonts->is_array()) reader.Fail("localizedFonts", expected);
      for (const auto& entry : *fonts) {
        // Exactly two members are allowed, so a third one next to "language" and "font" is
        // refused. The contains tests must come before the indexing, because operator[] on a const
        // JSON object requires the key to exist.
        if (!entry.is_object() || entry.size() != 2 || !entry.contains("language") ||
            !entry["language"].is_string() || !entry.contains("font") ||
            !entry["font"].is_string()) {
          reader.Fail("localizedFonts", expected);
        }
        // Both values convert to strings here without a check of their own; the tests above
        // guarantee the type.
        settings.localizedFonts.push_back({entry["language"], entry["font"]});
      }
    }
    if (const auto* prefix = reader.Member("playerPrefsKeyPrefix", kOptional)) {
      // The type is tested first because get would throw a JSON library exception for another
      // type, which the catch below does not handle. The size counts bytes: "añb" is 4 bytes long
      // and passes the length test, but fails the ASCII one.
      if (!prefix->is_string() || prefix->get<std::string>().size() != 4 ||
          !IsPrintableAscii(prefix->get<std::string>())) {
        reader.Fail("playerPrefsKeyPrefix", "must be a text of 4 printable ASCII characters");
      }
      settings.playerPrefsKeyPrefix = prefix->get<std::string>();
    }
    ReadAnalytics(reader, settings);
    ReadPurchaseSettings(reader, settings);
    // This must stay the last read: a member counts as known only once something above has asked
    // for it, so a setting read after this line would be refused as unknown. It also makes a
    // misspelt name an error instead of a silently kept default.
    reader.RefuseOthers();
  } catch (const platform::SettingsError& failure) {
    // Only SettingsError becomes a message; any other exception passes on to the caller. On
    // success error is left untouched, so callers should test the result, not the text.
    error = failure.message;
    return std::nullopt;
  }
  return settings;
}

std::optional<OrvexSettings> OrvexSettings::TryLoad(const std::filesystem::path& path,
                                                    std::string& error) {
  auto text = platform::ReadFile(path);
  if (!text) {
    // The path leads the message, as the file must be named here; for a readable file it is handed
    // to Parse as the source for its errors.
    error = path.string() + ": cannot be read";
    return std::nullopt;
  }
  return Parse(*text, path.string(), error);
}

OrvexSettings OrvexSettings::Load(const std::filesystem::path& path) {
  return platform::SettingsFile<OrvexSettings>::Load(path, "framework settings");
}

const OrvexSettings& OrvexSettings::Instance() {
  // The shared settings are held by platform::SettingsFile for this type, not by the class itself,
  // so SetInstance and ResetInstance have to go through the same template to affect what is
  // returned here.
  return platform::SettingsFile<OrvexSettings>::Instance("framework settings");
}

void OrvexSettings::SetInstance(const OrvexSettings& settings) {
  platform::SettingsFile<OrvexSettings>::Set(settings);
}

void OrvexSettings::ResetInstance() {
  platform::SettingsFile<OrvexSettings>::Reset();
}

}  // namespace Orvex

/*
 * Checks how framework settings are read from JSON, through three entry points that differ in how
 * they fail. Parse takes text and a name to quote in errors, and TryLoad takes a path; both give
 * an empty result and fill the caller's error string when the input is refused. Load gives back a
 * settings object even when the file cannot be read and reports the problem in the log. The tests
 * cover the shipped file, the defaults, and the wording of errors for top-level members and for
 * the nested module objects.
 */
#include "framework/core/orvex_settings.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/paths.h"

namespace Orvex {
namespace {

TEST(OrvexSettings, ShippedFileLoads) {
  // The log is shared by the whole process, so it is emptied first; otherwise a message left by an
  // earlier test could fail the check below.
  platform::Log::Clear();
  OrvexSettings settings =
      OrvexSettings::Load(platform::Paths::ReadOnlyDataPath() / OrvexSettings::kFileName);
  EXPECT_FALSE(platform::Log::Contains("framework settings"));
  EXPECT_TRUE(settings.encryptedPlayerPrefs);
  // The length alone is checked, so the shipped prefix may change as long as it keeps four
  // characters.
  EXPECT_EQ(settings.playerPrefsKeyPrefix.size(), 4u);
  EXPECT_EQ(settings.sceneToLoad, "Map");
  EXPECT_EQ(settings.animationTime, 3);
  EXPECT_EQ(settings.AppLovin_SDK_KEY, "") << "no advert network on the desktop";
  EXPECT_FALSE(settings.logoCorporationSprite.empty());
}

TEST(OrvexSettings, StartUpReadingNamesTheFileAndTheField) {
  std::string error;
  // The same error string serves both calls: the failed one fills it here, and the second prints
  // it if the shipped file is refused.
  EXPECT_FALSE(OrvexSettings::TryLoad("/nonexistent/orvex_settings.json", error));
  EXPECT_EQ(error, "/nonexistent/orvex_settings.json: cannot be read");
  auto shipped =
      OrvexSettings::TryLoad(platform::Paths::ReadOnlyDataPath() / OrvexSettings::kFileName, error);
  ASSERT_TRUE(shipped) << error;
  EXPECT_EQ(shipped->localizationLanguage, "base");
}

TEST(OrvexSettings, MissingMembersKeepDefaults) {
  std::string error;
  // An empty object is valid input. A prefix that is absent stays empty, although a prefix that is
  // present with the wrong length is refused.
  auto settings = OrvexSettings::Parse("{}", "s.json", error);
  ASSERT_TRUE(settings);
  EXPECT_TRUE(settings->encryptedPlayerPrefs);
  EXPECT_EQ(settings->playerPrefsKeyPrefix, "");  // only the settings file gives the key prefix
  settings = OrvexSettings::Parse(
      R"({"encryptedPlayerPrefs": false, "playerPrefsKeyPrefix": "abcd"})", "s.json", error);
  ASSERT_TRUE(settings);
  EXPECT_FALSE(settings->encryptedPlayerPrefs);
  EXPECT_EQ(settings->playerPrefsKeyPrefix, "abcd");
}

TEST(OrvexSettings, ErrorsNameTheFileAndTheMember) {
  const std::pair<const char*, const char*> cases[] = {
      {"{", "not valid JSON"},
      {"[1]", "not an object"},
      {R"({"encryptedPlayerPrefs": 1})", "\"encryptedPlayerPrefs\""},
      {R"({"playerPrefsKeyPrefix": "abc"})", "\"playerPrefsKeyPrefix\""},
      {R"({"playerPrefsKeyPrefix": "ab\u00e9d"})", "\"playerPrefsKeyPrefix\""},
      {R"({"playerPrefsKeyPrefix": 1234})", "\"playerPrefsKeyPrefix\""},
      {R"({"LoadIAPModule": "yes"})", "\"LoadIAPModule\" must be true or false"},
      {R"({"sceneToLoad": 3})", "\"sceneToLoad\" must be a text"},
      {R"({"animationTime": 2.5})", "\"animationTime\""},
      {R"({"animationTime": -1})", "\"animationTime\""},
      {R"({"LoadIAPModul": true})", "\"LoadIAPModul\" is not a setting"},
      {R"({"iaps": [{"sku": "a", "amuont": 5}]})", "\"iaps[0].amuont\" is not a setting"},
  };
  for (const auto& [text, fragment] : cases) {
    std::string error;
    EXPECT_FALSE(OrvexSettings::Parse(text, "cfg/s.json", error)) << text;
    EXPECT_NE(error.find("cfg/s.json"), std::string::npos) << error;
    EXPECT_NE(error.find(fragment), std::string::npos) << error;
  }
}

// Each module object is read by the same reader: a misspelt member, which the module readers
// used to skip, is refused, and every error reads <file>: "<module>.<member>" <problem>.
TEST(OrvexSettings, ModuleErrorsNameTheModuleAndTheMember) {
  // These are whole messages, so a change of wording in a module reader has to be made here as
  // well. The path grows with the nesting: module, list member with its index, then the field.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"rateSettings": {"intervalMinute": 20}})",
       "cfg/s.json: \"rateSettings.intervalMinute\" is not a setting"},
      {R"({"rateSettings": {"intervalMinutes": -1}})",
       "cfg/s.json: \"rateSettings.intervalMinutes\" must be between 0 and 1000000"},
      {R"({"notificationsSettings": {"ReminderNotifications": [], "Reminders": []}})",
       "cfg/s.json: \"notificationsSettings.Reminders\" is not a setting"},
      {R"({"notificationsSettings": {"ReminderNotifications": [
           {"ID": "a", "Title": "", "Text": "t", "Hours": 24, "Minutes": 5}]}})",
       "cfg/s.json: \"notificationsSettings.ReminderNotifications[0].Minutes\" is not a setting"},
      {R"({"notificationsSettings": {}})",
       "cfg/s.json: \"notificationsSettings.ReminderNotifications\" is missing"},
      {R"({"consent": {"timeoutSecond": 60}})",
       "cfg/s.json: \"consent.timeoutSecond\" is not a setting"},
      {R"({"consent": {"adsPolicyURL": "http://example.com/ads"}})",
       "cfg/s.json: \"consent.adsPolicyURL\" must be an https link"},
      {R"({"consent": {"timeoutSeconds": 0.5}})",
       "cfg/s.json: \"consent.timeoutSeconds\" must be between 1 and 3600 seconds"},
      {R"({"analyticsSettings": {"homescreen": true}})",
       "cfg/s.json: \"analyticsSettings.homescreen\" is not a setting"},
  };
  for (const auto& [text, expected] : cases) {
    std::string error;
    EXPECT_FALSE(OrvexSettings::Parse(text, "cfg/s.json", error)) << text;
    EXPECT_EQ(error, expected) << text;
  }
}

TEST(OrvexSettings, UnreadableFileGivesDefaultsAndAnError) {
  // Emptied so that the path found in the log below can come from this Load alone.
  platform::Log::Clear();
  OrvexSettings settings = OrvexSettings::Load("/nonexistent/orvex_settings.json");
  EXPECT_TRUE(settings.encryptedPlayerPrefs);
  EXPECT_TRUE(platform::Log::Contains("/nonexistent/orvex_settings.json"));
}

}  // namespace
}  // namespace Orvex

/*
 * Turns the text of the settings file into a ScoresSettings, all or nothing: Parse starts from the
 * defaults, overwrites the members present and checks each one. The shared instance behind
 * Instance, SetInstance and ResetInstance is held by platform::SettingsFile.
 */
#include "map/scores_settings.h"

#include <nlohmann/json.hpp>

#include "framework/social/scores_connection.h"
#include "platform/settings_file.h"
#include "platform/settings_reader.h"

using nlohmann::json;

bool ScoresSettings::IsPrintableId(const std::string& text) {
  return Orvex::ScoresConnection::IsPrintableId(text);
}

std::optional<std::string> ScoresSettings::CheckServerURL(const std::string& url) {
  // Empty means that no server is set, which is valid.
  if (url.empty()) return std::nullopt;
  // rfind with position 0 can match only at the start, so this is a prefix test.
  const bool scheme = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  if (!scheme) return "must start with http:// or https://";
  for (unsigned char c : url) {
    if (c <= 0x20 || c >= 0x7f) return "must not hold spaces, control or non-ASCII characters";
  }
  return std::nullopt;
}

std::optional<ScoresSettings> ScoresSettings::Parse(const std::string& text,
                                                    const std::string& source, std::string& error) {
  constexpr auto kOptional = platform::Presence::Defaulted;
  ScoresSettings settings;
  try {
    const json root = platform::SettingsReader::ParseObject(text, source);
    platform::SettingsReader reader(root, source);
    // Each pair carries a pointer into settings, so the reader writes the address in place and a
    // failure can name its member.
    for (const auto& [name, url] : {std::pair{"serverURL", &settings.serverURL},
                                    std::pair{"olderClientURL", &settings.olderClientURL}}) {
      reader.Text(name, *url, kOptional);
      if (auto problem = CheckServerURL(*url)) reader.Fail(name, *problem);
    }
    reader.Text("gameID", settings.gameID, kOptional);
    // Unlike the addresses, an id that is present but empty is refused.
    if (!IsPrintableId(settings.gameID)) {
      reader.Fail("gameID", "must be 1 to 64 printable ASCII characters");
    }
    reader.Number("connectTimeoutSeconds", settings.connectTimeoutSeconds, 0.05, 60, kOptional);
    reader.Number("requestTimeoutSeconds", settings.requestTimeoutSeconds, 0.05, 300, kOptional);
    reader.Int("bestScoresShown", settings.bestScoresShown, 1, 10, kOptional);
    // Comes after every read, once all the known names have been asked for.
    reader.RefuseOthers();
  } catch (const platform::SettingsError& failure) {
    // The partly filled settings are dropped, so values read before the failure never reach the
    // caller.
    error = failure.message;
    return std::nullopt;
  }
  return settings;
}

const ScoresSettings& ScoresSettings::Instance() {
  return platform::SettingsFile<ScoresSettings>::Instance("scores settings");
}

void ScoresSettings::SetInstance(const ScoresSettings& settings) {
  platform::SettingsFile<ScoresSettings>::Set(settings);
}

void ScoresSettings::ResetInstance() {
  platform::SettingsFile<ScoresSettings>::Reset();
}

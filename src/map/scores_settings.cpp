#include "map/scores_settings.h"

#include <nlohmann/json.hpp>

#include "framework/social/scores_connection.h"
#include "platform/settings_file.h"

using nlohmann::json;

bool ScoresSettings::IsPrintableId(const std::string& text) {
  return Orvex::ScoresConnection::IsPrintableId(text);
}

std::optional<std::string> ScoresSettings::CheckServerURL(const std::string& url) {
  if (url.empty()) return std::nullopt;
  const bool scheme = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  if (!scheme) return "must start with http:// or https://";
  for (unsigned char c : url) {
    if (c <= 0x20 || c >= 0x7f) return "must not hold spaces, control or non-ASCII characters";
  }
  return std::nullopt;
}

std::optional<ScoresSettings> ScoresSettings::Parse(const std::string& text,
                                                    const std::string& source, std::string& error) {
  const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) {
    error = source + ": not a JSON object";
    return std::nullopt;
  }
  ScoresSettings settings;
  auto fail = [&](const char* member, const char* what) {
    error = source + ": \"" + member + "\" " + what;
    return std::nullopt;
  };
  if (auto it = root.find("serverURL"); it != root.end()) {
    if (!it->is_string()) return fail("serverURL", "must be a text");
    if (auto problem = CheckServerURL(it->get<std::string>())) {
      return fail("serverURL", problem->c_str());
    }
    settings.serverURL = it->get<std::string>();
  }
  if (auto it = root.find("olderClientURL"); it != root.end()) {
    if (!it->is_string()) return fail("olderClientURL", "must be a text");
    if (auto problem = CheckServerURL(it->get<std::string>())) {
      return fail("olderClientURL", problem->c_str());
    }
    settings.olderClientURL = it->get<std::string>();
  }
  if (auto it = root.find("gameID"); it != root.end()) {
    if (!it->is_string() || !IsPrintableId(it->get<std::string>())) {
      return fail("gameID", "must be 1 to 64 printable ASCII characters");
    }
    settings.gameID = it->get<std::string>();
  }
  struct Seconds {
    const char* name;
    double* value;
    double max;
  };
  for (const Seconds& member :
       {Seconds{"connectTimeoutSeconds", &settings.connectTimeoutSeconds, 60},
        Seconds{"requestTimeoutSeconds", &settings.requestTimeoutSeconds, 300}}) {
    auto it = root.find(member.name);
    if (it == root.end()) continue;
    if (!it->is_number() || it->get<double>() < 0.05 || it->get<double>() > member.max) {
      return fail(member.name, "must be a number of seconds from 0.05 up to the limit");
    }
    *member.value = it->get<double>();
  }
  if (auto it = root.find("bestScoresShown"); it != root.end()) {
    if (!it->is_number_integer() || it->get<int>() < 1 || it->get<int>() > 10) {
      return fail("bestScoresShown", "must be a whole number from 1 to 10");
    }
    settings.bestScoresShown = it->get<int>();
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

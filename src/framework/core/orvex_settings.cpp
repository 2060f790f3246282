#include "framework/core/orvex_settings.h"

#include <nlohmann/json.hpp>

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
  if (auto it = root.find("encryptedPlayerPrefs"); it != root.end()) {
    if (!it->is_boolean()) {
      error = source + ": \"encryptedPlayerPrefs\" must be true or false";
      return std::nullopt;
    }
    settings.encryptedPlayerPrefs = it->get<bool>();
  }
  if (auto it = root.find("playerPrefsKeyPrefix"); it != root.end()) {
    if (!it->is_string() || it->get<std::string>().size() != 4 ||
        !IsPrintableAscii(it->get<std::string>())) {
      error = source + ": \"playerPrefsKeyPrefix\" must be a text of 4 printable ASCII characters";
      return std::nullopt;
    }
    settings.playerPrefsKeyPrefix = it->get<std::string>();
  }
  if (!ParsePurchaseSettings(root, settings, source, error)) return std::nullopt;
  return settings;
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

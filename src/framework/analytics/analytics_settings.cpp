#include "framework/analytics/analytics_settings.h"

#include <nlohmann/json.hpp>

namespace Orvex {
namespace {

constexpr std::pair<AnalyticsProviders, const char*> kProviderNames[] = {
    {AnalyticsProviders::Facebook, "Facebook"},
    {AnalyticsProviders::Firebase, "Firebase"},
    {AnalyticsProviders::LocalFile, "LocalFile"},
};

bool ReadBool(const nlohmann::json& object, const char* key, bool& out, const std::string& where,
              std::string& error) {
  auto it = object.find(key);
  if (it == object.end()) return true;
  if (!it->is_boolean()) {
    error = where + ": \"" + key + "\" must be true or false";
    return false;
  }
  out = it->get<bool>();
  return true;
}

bool ReadInts(const nlohmann::json& object, const char* key, std::vector<int>& out,
              const std::string& where, std::string& error) {
  auto it = object.find(key);
  if (it == object.end()) return true;
  std::vector<int> values;
  bool ok = it->is_array();
  for (size_t i = 0; ok && i < it->size(); ++i) {
    const nlohmann::json& item = (*it)[i];
    ok = item.is_number_integer() && item.get<int64_t>() >= 0 && item.get<int64_t>() <= 1'000'000;
    if (ok) values.push_back(item.get<int>());
  }
  if (!ok) {
    error = where + ": \"" + key + "\" must be a list of whole numbers from 0 to 1000000";
    return false;
  }
  out = std::move(values);
  return true;
}

}  // namespace

const char* ToString(AnalyticsProviders provider) {
  for (const auto& [value, name] : kProviderNames) {
    if (value == provider) return name;
  }
  return "Unknown";
}

std::optional<AnalyticsProviders> ParseAnalyticsProvider(std::string_view name) {
  for (const auto& [value, text] : kProviderNames) {
    if (name == text) return value;
  }
  return std::nullopt;
}

std::optional<AnalyticsSettings> AnalyticsSettings::FromJson(const nlohmann::json& value,
                                                             const std::string& where,
                                                             std::string& error) {
  if (!value.is_object()) {
    error = where + " must be an object";
    return std::nullopt;
  }
  AnalyticsSettings settings;
  const bool ok =
      ReadInts(value, "dayToTrackRetention", settings.dayToTrackRetention, where, error) &&
      ReadBool(value, "homeScreen", settings.homeScreen, where, error) &&
      ReadBool(value, "login", settings.login, where, error) &&
      ReadBool(value, "share", settings.share, where, error) &&
      ReadBool(value, "invite", settings.invite, where, error) &&
      ReadBool(value, "rate", settings.rate, where, error) &&
      ReadInts(value, "levelsToTrack", settings.levelsToTrack, where, error) &&
      ReadBool(value, "movesAdded", settings.movesAdded, where, error) &&
      ReadBool(value, "coinsAdded", settings.coinsAdded, where, error) &&
      ReadBool(value, "IAP", settings.IAP, where, error) &&
      ReadInts(value, "numberOfInterstitialsToTrack", settings.numberOfInterstitialsToTrack, where,
               error) &&
      ReadInts(value, "numberOfRewardedToTrack", settings.numberOfRewardedToTrack, where, error);
  if (!ok) return std::nullopt;
  return settings;
}

}  // namespace Orvex

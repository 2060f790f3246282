#include "framework/core/rate_settings.h"

#include <nlohmann/json.hpp>

namespace Orvex {
namespace {

// Reads member into value when present; false (with error) for the wrong type.
template <typename T>
bool Read(const nlohmann::json& object, const char* member, T& value, const std::string& source,
          std::string& error) {
  auto it = object.find(member);
  if (it == object.end()) return true;
  bool fits = false;
  if constexpr (std::is_same_v<T, bool>) {
    fits = it->is_boolean();
  } else if constexpr (std::is_same_v<T, int>) {
    fits = it->is_number_integer() && *it >= 0 && *it <= 1000000;
  } else {
    fits = it->is_string();
  }
  if (!fits) {
    error = source + ": rateSettings." + member + " has the wrong type or is out of range";
    return false;
  }
  value = it->get<T>();
  return true;
}

}  // namespace

std::optional<RateSettings> RateSettings::FromJson(const nlohmann::json& object,
                                                   const std::string& source, std::string& error) {
  if (!object.is_object()) {
    error = source + ": rateSettings must be an object";
    return std::nullopt;
  }
  RateSettings s;
  const bool ok = Read(object, "rateGooglePlayURL", s.rateGooglePlayURL, source, error) &&
                  Read(object, "rateIOSURL", s.rateIOSURL, source, error) &&
                  Read(object, "rateAmazonURL", s.rateAmazonURL, source, error) &&
                  Read(object, "isAmazonStore", s.isAmazonStore, source, error) &&
                  Read(object, "useFirstTrigger", s.useFirstTrigger, source, error) &&
                  Read(object, "firstTriggerInMinutes", s.firstTriggerInMinutes, source, error) &&
                  Read(object, "intervalMinutes", s.intervalMinutes, source, error) &&
                  Read(object, "afterLevel", s.afterLevel, source, error) &&
                  Read(object, "debugTriggerInMinutes", s.debugTriggerInMinutes, source, error) &&
                  Read(object, "rateDialog", s.rateDialog, source, error) &&
                  Read(object, "activateCrosspromo", s.activateCrosspromo, source, error) &&
                  Read(object, "useNumLaunches", s.useNumLaunches, source, error) &&
                  Read(object, "afterNumLaunches", s.afterNumLaunches, source, error) &&
                  Read(object, "launchAtStartup", s.launchAtStartup, source, error);
  for (const auto& [member, value] : object.items()) {
    static const char* known[] = {
        "rateGooglePlayURL", "rateIOSURL",         "rateAmazonURL",
        "isAmazonStore",     "useFirstTrigger",    "firstTriggerInMinutes",
        "intervalMinutes",   "afterLevel",         "debugTriggerInMinutes",
        "rateDialog",        "activateCrosspromo", "useNumLaunches",
        "afterNumLaunches",  "launchAtStartup"};
    bool found = false;
    for (const char* name : known) found = found || member == name;
    if (!found && ok) {
      error = source + ": rateSettings." + member + " is not a setting";
      return std::nullopt;
    }
  }
  if (!ok) return std::nullopt;
  return s;
}

}  // namespace Orvex

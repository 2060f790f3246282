#pragma once
// The framework's settings asset, read from "config/orvex_settings.json" in the read-only data
// folder. Only the fields the framework uses so far exist; later modules add theirs here, each with
// its default, so an older settings file keeps loading.
//
// File layout (every member optional; a missing member keeps its default):
//   {
//     "encryptedPlayerPrefs": true,      // preferences file enciphered (see Pellow::PlayerPrefs)
//     "playerPrefsKeyPrefix": "abcd"     // 4 printable ASCII characters that start the cipher key
//   }
// A member of the wrong type or value is an error naming the file and the member; the loader
// then keeps the defaults for the whole file, so start-up never stops on a bad settings file.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/purchases/iap.h"

namespace Orvex {

struct OrvexSettings {
  bool encryptedPlayerPrefs = true;  // security mode of the preferences store
  // Start of the preferences cipher key; only the settings file gives it (empty = not configured,
  // and the enciphered preferences file is then left alone). Files enciphered with another prefix
  // do not decipher, so changing it in a released build makes every player's values start over.
  std::string playerPrefsKeyPrefix;

  // Purchases (file members in framework/purchases/purchase_settings.h).
  bool LoadIAPModule = false;
  bool AnySaleStopsAds = false;  // any successful purchase also switches adverts off
  AndroidStores AndroidStore = AndroidStores::GooglePlay;
  std::vector<IAP> iaps;         // the catalogue, in shop order
  std::string testStoreFailure;  // desktop test store: purchases fail with this reason

  static constexpr const char* kFileName = "config/orvex_settings.json";

  // Parses the settings text; on error returns nothing and sets error to "<source>: <what>".
  static std::optional<OrvexSettings> Parse(const std::string& text, const std::string& source,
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

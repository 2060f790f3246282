#pragma once
// Where the game reads and writes, and the few facts about the device the game asks for.

#include <filesystem>
#include <string>

namespace platform {

class Paths {
 public:
  // Per-user writable folder: $SUGARFALL_DATA_DIR when set (tests and tools always set it), else
  // $XDG_DATA_HOME/sugarfall, else ~/.local/share/sugarfall. Created on first use.
  static std::filesystem::path PersistentDataPath();
  // The read-only game data (assets/): $SUGARFALL_ASSETS_DIR when set, else the source tree's.
  static std::filesystem::path ReadOnlyDataPath();
  // Re-reads the environment; tests call it after changing SUGARFALL_DATA_DIR.
  static void Refresh();
  // Counts the calls of Refresh: a reader that keeps a folder asks again only when it changed.
  static int Refreshes();
};

class Device {
 public:
  // A development build changes documented behaviour (shorter delays, test components).
  // Set with SUGARFALL_DEVELOPMENT=1 or by the app at start.
  static bool IsDevelopmentBuild();
  static void SetDevelopmentBuild(bool development);
  // "Linux" on the desktop; "Android" and "IPhonePlayer" on phones.
  static std::string PlatformName();
  // English name of the device language ("English", "French", ...) from $LANG, or the override.
  static std::string Language();
  static void SetLanguage(std::string language);
  // Two-letter code of the device language ("en", "es") from $LANGUAGE or $LANG, or the override;
  // "en" when neither says.
  static std::string LanguageCode();
  static void SetLanguageCode(std::string code);
};

}  // namespace platform

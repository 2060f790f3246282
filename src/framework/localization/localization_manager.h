#pragma once
// Orvex::LocalizationManager: the texts a player reads, looked up by key in the language chosen
// for this run. One lives on the framework's managers object; every lookup is static and answers
// the empty text while no table is ready.
//
// The language of a run: the player's own choice (the settings popup's switch, remembered), else
// the settings' language when it is not "base", else the device's language when the table has it,
// else the base texts.
//
// A key missing from the table shows the base text in a release build (the key itself when it has
// none) and logs the marker; a development build shows the marker, so missing keys are seen.
//
//   label->text = Orvex::LocalizationManager::GetLocalizedValue("map.play");
//   Orvex::LocalizedText::Set(*label, "level.title", {std::to_string(level)});  // follows switches

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/localization/localization_table.h"
#include "platform/component.h"

namespace Orvex {

struct LocalizedFont {
  std::string language = "base";
  std::string font;  // a font resource name
};

class LocalizationManager : public platform::Component {
 public:
  static constexpr const char* missingTextString = "Localized text not found";
  // Engine preference that remembers the player's language choice.
  static constexpr const char* kLanguageKey = "ORVEX_language";

  // Set before the manager starts (start-up copies them from the framework settings).
  std::string localizationFile;  // file name under the read-only data folder, no ".json"
  std::string localizationLanguage = "base";  // the settings' language
  std::vector<LocalizedFont> localizedFonts;

  static LocalizationManager* Instance();

  // The text of key in this run's language; "" while not ready.
  static std::string GetLocalizedValue(std::string_view key);
  // The text of key when the table has it, else fallback (texts from data files, such as level
  // captions, that the table may translate).
  static std::string GetLocalizedValueOr(std::string_view key, std::string_view fallback);
  // The text with "{0}", "{1}", ... replaced by the arguments.
  static std::string Format(std::string_view key, const std::vector<std::string>& arguments);
  // The font for this run's language, or "" for the default font.
  static std::string GetLocalizedFont();
  // Whether any language has a font of its own (then labels take the font of theirs).
  static bool UsesLocalizedFonts();
  // The language texts are shown in ("en", "es"); the base language's code for base texts.
  static std::string CurrentLanguage();
  // The languages the table offers, base first.
  static std::vector<std::string> AvailableLanguages();
  // The player's choice: remembered, and every localized label shows it at once.
  static void SetLanguage(const std::string& language);

  // Loads fileName for language ("base" for the base texts); lookups answer "" until done.
  bool LoadLocalizedText(const std::string& fileName, const std::string& language);
  bool IsReady() const { return isReady_; }
  // The language for a table: choice > settings > device > base.
  static std::string ResolveLanguage(const LocalizationTable& table, const std::string& chosen,
                                     const std::string& settingsLanguage,
                                     const std::string& deviceLanguage);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::string Lookup(std::string_view key);

  using TextMap = std::map<std::string, std::string, std::less<>>;
  // A file's table and its texts by language, shared by every load of the same file text.
  struct LoadedFile;

  bool isReady_ = false;
  std::shared_ptr<LoadedFile> file_;
  std::string language_;  // resolved language of the loaded table
  std::shared_ptr<const TextMap> localizedText_;
  std::shared_ptr<const TextMap> baseText_;
  std::map<std::string, bool, std::less<>> reportedMissing_;
};

}  // namespace Orvex

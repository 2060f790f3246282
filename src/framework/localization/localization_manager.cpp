/*
 * Loads a table file, settles the run's language and answers text lookups from two maps: the
 * language's texts and the base texts. A load parses the file or reuses the parsed copy, resolves
 * the language, fills both maps, turns isReady_ on and then refreshes the live localized
 * components. The static lookups go through the single instance and test isReady_ before they
 * touch the maps or file_, because those pointers are only sure to be set after a load has
 * succeeded. Inside, the base language goes by "base", and its real code is put back where callers
 * ask for it.
 */
#include "framework/localization/localization_manager.h"

#include "framework/localization/localized_component.h"
#include "framework/localization/localized_text.h"
#include "platform/engine_prefs.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/read_only_files.h"
#include "platform/single_instance.h"
#include "platform/ui_texts.h"

namespace Orvex {
namespace {

using Single = platform::SingleInstance<LocalizationManager>;

// For the key "map.play" this gives "Localized text not found [map.play]".
std::string Marker(std::string_view key) {
  return std::string(LocalizationManager::missingTextString) + " [" + std::string(key) + "]";
}

}  // namespace

struct LocalizationManager::LoadedFile {
  std::string text;
  LocalizationTable table;
  std::map<std::string, std::shared_ptr<const TextMap>> texts;  // by language

  // Builds a language's map on the first request and hands out the same one afterwards. When the
  // run's language is "base", localizedText_ and baseText_ therefore share one map.
  std::shared_ptr<const TextMap> TextsFor(const std::string& language) {
    std::shared_ptr<const TextMap>& slot = texts[language];
    if (!slot) slot = std::make_shared<const TextMap>(table.TextsFor(language));
    return slot;
  }

  // The file's text parsed once per text: a tool that opens a scene for every game reads the
  // same file a thousand times. Main thread only, like the manager.
  static std::shared_ptr<LoadedFile> Of(const std::string& source, const std::string& text,
                                        std::string& error) {
    static std::map<std::string, std::shared_ptr<LoadedFile>> bySource;
    // The path alone is not enough: a file whose text has changed is parsed again and takes the
    // old entry's place. A manager still holding the earlier LoadedFile keeps it alive through its
    // shared_ptr.
    if (auto found = bySource.find(source);
        found != bySource.end() && found->second->text == text) {
      return found->second;
    }
    auto table = LocalizationTable::Parse(text, source, error);
    if (!table) return nullptr;
    auto file = std::make_shared<LoadedFile>(LoadedFile{text, std::move(*table), {}});
    bySource[source] = file;
    return file;
  }
};

LocalizationManager* LocalizationManager::Instance() {
  return Single::Get();
}

void LocalizationManager::Awake() {
  // A manager that does not get the claim must not install the localizer, nor does it load
  // anything in Start.
  if (!Single::Claim(this, /*keepAcrossScenes=*/true)) return;
  // The engine's own screens (store sheet, advert card) take their words from this table too.
  platform::SetTextLocalizer([](platform::Text& label, const std::string& key,
                                const std::vector<std::string>& arguments,
                                const std::string* fallback) {
    if (fallback) {
      LocalizedText::SetOr(label, key, *fallback, arguments);
    } else {
      LocalizedText::Set(label, key, arguments);
    }
  });
}

void LocalizationManager::Start() {
  // The isReady_ test keeps a table that was loaded by a direct call before Start from being
  // loaded a second time.
  if (Instance() != this || localizationFile.empty() || isReady_) return;
  LoadLocalizedText(localizationFile, localizationLanguage);
}

void LocalizationManager::OnDestroy() {
  // Tested before the claim is released, so that a surplus manager being destroyed does not remove
  // the localizer the real one installed.
  if (Instance() == this) platform::SetTextLocalizer({});
  Single::Release(this);
}

// Takes the first source that applies. With base language "en" and a table offering "en" and "es",
// a choice of "fr" is passed over because the table lacks it; settings of "base" are passed over
// too, and a device set to "es" then gives "es". A choice of "en" gives "base".
std::string LocalizationManager::ResolveLanguage(const LocalizationTable& table,
                                                 const std::string& chosen,
                                                 const std::string& settingsLanguage,
                                                 const std::string& deviceLanguage) {
  // The base language's own code reads its base texts.
  const auto texts = [&](const std::string& language) {
    return language == table.baseLanguage ? std::string("base") : language;
  };
  if (!chosen.empty() && table.HasLanguage(chosen)) return texts(chosen);
  // Unlike the choice and the device's language, this one is not checked against the table. A
  // language the table lacks still works, as TextsFor then gives the base text for each key.
  if (!settingsLanguage.empty() && settingsLanguage != "base") return texts(settingsLanguage);
  if (table.HasLanguage(deviceLanguage)) return texts(deviceLanguage);
  return "base";
}

bool LocalizationManager::LoadLocalizedText(const std::string& fileName,
                                            const std::string& language) {
  // Readiness goes off before anything can fail, so after a failed load the lookups answer as if
  // no table had been loaded, even if an earlier one was in use.
  isReady_ = false;
  localizedText_.reset();
  const std::string name = fileName + ".json";
  const auto path = platform::Paths::ReadOnlyDataPath() / name;
  const auto text = platform::read_only_files::Read(path);
  if (!text) {
    platform::Log::Error("Cannot find localization file " + name);
    return false;
  }
  std::string error;
  auto file = LoadedFile::Of(path.string(), *text, error);
  if (!file) {
    platform::Log::Error("Localization: " + error);
    return false;
  }
  // Warnings are logged on every load, also when the parsed file came from the cache.
  for (const std::string& warning : file->table.warnings) platform::Log::Warning(warning);
  file_ = std::move(file);
  language_ = ResolveLanguage(file_->table, platform::EnginePrefs::GetString(kLanguageKey),
                              language, platform::Device::LanguageCode());
  localizedText_ = file_->TextsFor(language_);
  baseText_ = file_->TextsFor("base");
  isReady_ = true;
  platform::Log::Info(
      "Data loaded, dictionary contains: " + std::to_string(localizedText_->size()) + " entries");
  // Must come after isReady_ is set: the components read their texts through the static lookups,
  // which would still answer the empty text.
  LocalizedComponent::RefreshAll();
  return true;
}

// Callers must have checked isReady_, since both maps are dereferenced without a test.
std::string LocalizationManager::Lookup(std::string_view key) {
  if (auto it = localizedText_->find(key); it != localizedText_->end()) return it->second;
  const std::string marker = Marker(key);
  // emplace reports true only for a key not seen before, so a missing key is logged once per
  // manager however often a label asks for it.
  if (reportedMissing_.emplace(std::string(key), true).second) platform::Log::Warning(marker);
  if (platform::Device::IsDevelopmentBuild()) return marker;
  if (auto it = baseText_->find(key); it != baseText_->end()) return it->second;
  return std::string(key);
}

std::string LocalizationManager::GetLocalizedValue(std::string_view key) {
  LocalizationManager* manager = Instance();
  if (!manager || !manager->isReady_) return "";
  return manager->Lookup(key);
}

// A key the table lacks is an expected case here, so it is neither logged nor shown as a marker.
std::string LocalizationManager::GetLocalizedValueOr(std::string_view key,
                                                     std::string_view fallback) {
  LocalizationManager* manager = Instance();
  if (!manager || !manager->isReady_) return std::string(fallback);
  if (auto it = manager->localizedText_->find(key); it != manager->localizedText_->end()) {
    return it->second;
  }
  return std::string(fallback);
}

std::string LocalizationManager::Format(std::string_view key,
                                        const std::vector<std::string>& arguments) {
  return platform::FillArguments(GetLocalizedValue(key), arguments);
}

std::string LocalizationManager::GetLocalizedFont() {
  LocalizationManager* manager = Instance();
  if (!manager || !manager->isReady_) return "";
  for (const LocalizedFont& entry : manager->localizedFonts) {
    // The first matching entry wins. Base texts match an entry written as "base" or with the base
    // language's code, such as "en".
    if (entry.language == manager->language_ ||
        (manager->language_ == "base" && entry.language == manager->file_->table.baseLanguage)) {
      return entry.font;
    }
  }
  return "";
}

bool LocalizationManager::UsesLocalizedFonts() {
  LocalizationManager* manager = Instance();
  return manager && manager->isReady_ && !manager->localizedFonts.empty();
}

std::string LocalizationManager::CurrentLanguage() {
  LocalizationManager* manager = Instance();
  if (!manager || !manager->isReady_) return "";
  return manager->language_ == "base" ? manager->file_->table.baseLanguage : manager->language_;
}

std::vector<std::string> LocalizationManager::AvailableLanguages() {
  LocalizationManager* manager = Instance();
  if (!manager || !manager->isReady_) return {};
  return manager->file_->table.languages;
}

void LocalizationManager::SetLanguage(const std::string& language) {
  LocalizationManager* manager = Instance();
  // Checked before saving, so a language the table does not offer is never remembered.
  if (!manager || !manager->isReady_ || !manager->file_->table.HasLanguage(language)) return;
  platform::EnginePrefs::SetString(kLanguageKey, language);
  platform::EnginePrefs::Save();
  // The preference keeps the real code while language_ holds "base" for the base language;
  // ResolveLanguage makes the same translation on the next load.
  manager->language_ = language == manager->file_->table.baseLanguage ? "base" : language;
  manager->localizedText_ = manager->file_->TextsFor(manager->language_);
  LocalizedComponent::RefreshAll();
}

}  // namespace Orvex

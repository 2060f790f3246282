/*
 * A single-language variant of the text table: the manager loads one file of key and value pairs
 * into a map, and each label looks its key up there. The manager's Start loads the default file,
 * and a later Load replaces the whole table. Labels are not told of a new table, since they read
 * their text only when they start.
 */
#include "framework/localization/plain_localization_manager.h"

#include <nlohmann/json.hpp>

#include "platform/atomic_file.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/single_instance.h"
#include "platform/ui.h"

namespace {
using Single = platform::SingleInstance<LocalizationManager>;
}

LocalizationManager* LocalizationManager::instance() {
  return Single::Get();
}

void LocalizationManager::Awake() {
  Single::Claim(this, /*keepAcrossScenes=*/true);
}

void LocalizationManager::Start() {
  // A surplus manager, or one with no file named, loads nothing.
  if (instance() == this && !defaultLanguageFile.empty()) Load(defaultLanguageFile);
}

void LocalizationManager::OnDestroy() {
  Single::Release(this);
}

bool LocalizationManager::Load(const std::string& fileName) {
  // The old table is dropped before the file is read, so a failed load leaves no texts and lookups
  // answer the empty text.
  isReady_ = false;
  localizedText_.clear();
  const auto path = platform::Paths::ReadOnlyDataPath() / (fileName + ".json");
  const auto text = platform::ReadFile(path);
  if (!text) {
    platform::Log::Warning("Cannot find file!");
    return false;
  }
  const nlohmann::json root = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  const auto items = root.is_object() ? root.find("items") : root.end();
  if (root.is_discarded() || !root.is_object() || items == root.end() || !items->is_array()) {
    platform::Log::Error(path.string() + ": not a table of \"items\"");
    return false;
  }
  for (const nlohmann::json& item : *items) {
    if (!item.is_object() || !item.contains("key") || !item.contains("value") ||
        !item["key"].is_string() || !item["value"].is_string()) {
      platform::Log::Error(path.string() + ": every item needs the texts \"key\" and \"value\"");
      // One damaged item rejects the whole file; the items already read are removed so that no
      // partial table remains.
      localizedText_.clear();
      return false;
    }
    // emplace leaves an existing entry alone, so for a repeated key the first text stays and the
    // load continues.
    if (!localizedText_.emplace(item["key"].get<std::string>(), item["value"].get<std::string>())
             .second) {
      platform::Log::Warning(path.string() + ": the key \"" + item["key"].get<std::string>() +
                             "\" appears again; its first text is kept");
    }
  }
  isReady_ = true;
  platform::Log::Info("Data loaded, dictionary contains: " + std::to_string(localizedText_.size()) +
                      " entries");
  return true;
}

std::string LocalizationManager::GetLocalizedValue(std::string_view key) {
  LocalizationManager* manager = instance();
  if (!manager || !manager->isReady_) return "";
  auto it = manager->localizedText_.find(key);
  // A missing key shows the marker text with the key joined directly to its end, in every build.
  return it == manager->localizedText_.end() ? missingTextString + std::string(key) : it->second;
}

void LocalizedText::Start() {
  if (auto* label = GetComponent<platform::Text>()) {
    // The table has to be loaded by now, otherwise the label is set to the empty text.
    label->text = LocalizationManager::GetLocalizedValue(key);
  }
}

#include "framework/localization/localized_text.h"

#include <algorithm>

#include "framework/localization/localization_manager.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace Orvex {
namespace {

// Every live label, so a language switch reaches them all.
std::vector<platform::Ref<LocalizedText>>& Labels() {
  static std::vector<platform::Ref<LocalizedText>> labels;
  return labels;
}

}  // namespace

void LocalizedText::Awake() {
  Labels().emplace_back(this);
}

void LocalizedText::OnDestroy() {
  auto& labels = Labels();
  labels.erase(std::remove_if(labels.begin(), labels.end(),
                              [this](const platform::Ref<LocalizedText>& label) {
                                return !label || label.get() == this;
                              }),
               labels.end());
}

void LocalizedText::Refresh() {
  if (key.empty()) return;
  platform::Text* label = GetComponent<platform::Text>();
  if (!label) return;
  label->text = LocalizationManager::Format(key, arguments);
  // A language without a font of its own goes back to the default one.
  if (LocalizationManager::UsesLocalizedFonts())
    label->font = LocalizationManager::GetLocalizedFont();
}

void LocalizedText::RefreshAll() {
  // A refresh may build or destroy labels; walk a copy.
  const auto labels = Labels();
  for (const auto& label : labels) {
    if (LocalizedText* text = label.get()) text->Refresh();
  }
}

LocalizedText& LocalizedText::Set(platform::Text& label, std::string key,
                                  std::vector<std::string> arguments) {
  LocalizedText* localized = label.GetComponent<LocalizedText>();
  if (!localized) localized = label.gameObject()->AddComponent<LocalizedText>();
  localized->key = std::move(key);
  localized->arguments = std::move(arguments);
  localized->Refresh();
  return *localized;
}

void LocalizedText::SetPlain(platform::Text& label, std::string text) {
  if (auto* localized = label.GetComponent<LocalizedText>()) localized->key.clear();
  label.text = std::move(text);
}

LocalizedText& LocalizedText::SetCount(platform::Text& label, const std::string& key,
                                       long long count) {
  return Set(label, key + (count == 1 ? ".one" : ".other"), {std::to_string(count)});
}

}  // namespace Orvex

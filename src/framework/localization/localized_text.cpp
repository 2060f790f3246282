/*
 * Stores a key, its arguments and an optional fallback in a component beside the label, and writes
 * the label's text from them on each refresh. The setters that take a key go through Show, which
 * also refreshes at once, so the caller need not wait for the component to start.
 */
#include "framework/localization/localized_text.h"

#include "framework/localization/localization_manager.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "platform/ui_texts.h"

namespace Orvex {

void LocalizedText::Refresh() {
  // An empty key marks a label that SetPlain has taken over; its text must survive later language
  // switches.
  if (key.empty()) return;
  platform::Text* label = GetComponent<platform::Text>();
  if (!label) return;
  label->text = fallback ? platform::FillArguments(
                               LocalizationManager::GetLocalizedValueOr(key, *fallback), arguments)
                         : LocalizationManager::Format(key, arguments);
  // A language without a font of its own goes back to the default one.
  if (LocalizationManager::UsesLocalizedFonts())
    label->font = LocalizationManager::GetLocalizedFont();
}

LocalizedText& LocalizedText::Set(platform::Text& label, std::string key,
                                  std::vector<std::string> arguments) {
  return Show(label, std::move(key), std::move(arguments), std::nullopt);
}

LocalizedText& LocalizedText::SetOr(platform::Text& label, std::string key, std::string fallback,
                                    std::vector<std::string> arguments) {
  return Show(label, std::move(key), std::move(arguments), std::move(fallback));
}

LocalizedText& LocalizedText::Show(platform::Text& label, std::string key,
                                   std::vector<std::string> arguments,
                                   std::optional<std::string> fallback) {
  LocalizedText* localized = label.GetComponent<LocalizedText>();
  if (!localized) localized = label.gameObject()->AddComponent<LocalizedText>();
  // All three fields are replaced together, so an earlier call's arguments or fallback cannot leak
  // into the new text. They must be set before Refresh reads them.
  localized->key = std::move(key);
  localized->arguments = std::move(arguments);
  localized->fallback = std::move(fallback);
  localized->Refresh();
  return *localized;
}

void LocalizedText::SetPlain(platform::Text& label, std::string text) {
  // The component stays on the object with its key cleared, ready for a later Set.
  if (auto* localized = label.GetComponent<LocalizedText>()) localized->key.clear();
  label.text = std::move(text);
}

LocalizedText& LocalizedText::SetCount(platform::Text& label, const std::string& key,
                                       long long count) {
  // With the key "coins", a count of 1 asks for "coins.one" and 0 or 5 for "coins.other".
  return Set(label, key + (count == 1 ? ".one" : ".other"), {std::to_string(count)});
}

}  // namespace Orvex

/*
 * Applies a tapped language and recolours the choice buttons. Show asks the manager for the
 * current language instead of trusting the tapped value, so the lit button matches what the
 * manager reports.
 */
#include "map/language_switch.h"

#include "framework/localization/localization_manager.h"

void LanguageSwitch::Choose(const std::string& language) {
  Orvex::LocalizationManager::SetLanguage(language);
  Show();
}

void LanguageSwitch::Show() {
  const std::string shown = Orvex::LocalizationManager::CurrentLanguage();
  for (const Choice& choice : choices) {
    if (platform::Image* image = choice.button.get()) {
      image->color = choice.language == shown ? platform::Color::White()
                                              : platform::Color(0.62f, 0.62f, 0.68f, 1);
    }
  }
}

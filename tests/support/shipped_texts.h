#pragma once
// The game's own text table on a manager of its own, for screens a test builds piece by piece
// (the map and play scenes bring theirs through the framework's managers).

#include "framework/core/orvex_settings.h"
#include "framework/localization/localization_manager.h"
#include "platform/game_object.h"

inline Orvex::LocalizationManager* LoadShippedTexts() {
  auto* texts = platform::GameObject::Create("Texts")->AddComponent<Orvex::LocalizationManager>();
  const Orvex::OrvexSettings& settings = Orvex::OrvexSettings::Instance();
  texts->LoadLocalizedText(settings.localizationFile, settings.localizationLanguage);
  return texts;
}

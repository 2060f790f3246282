#pragma once
// The start-up terms step with a minimal dialog (one "Accept" button), opened as start-up opens
// it, and the player's tap on Accept.

#include "framework/core/gdpr_manager.h"
#include "platform/game_object.h"
#include "platform/resources.h"
#include "platform/ui.h"

namespace terms_test {

inline Orvex::GDPRManager* OpenTermsStep() {
  platform::Resources::RegisterTemplate("Test/Terms", [](platform::GameObject& root) {
    platform::GameObject::Create("Accept", &root)->AddComponent<platform::Button>();
  });
  if (!platform::GameObject::Find("Canvas")) platform::GameObject::Create("Canvas");
  auto* consent = platform::GameObject::Create("Consent")->AddComponent<Orvex::GDPRManager>();
  consent->settings.termsDialog = "Test/Terms";
  Orvex::GDPRManager::TryShowGDPRConsent({});
  return consent;
}

inline void AcceptTerms(Orvex::GDPRManager& consent) {
  consent.termsDialog()
      ->transform()
      .Find("Accept")
      ->gameObject()
      .GetComponent<platform::Button>()
      ->Click();
}

}  // namespace terms_test

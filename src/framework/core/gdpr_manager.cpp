/*
 * Runs the start-up consent step and the dialog for the detailed choice. TryShowGDPRConsent ends
 * the step at once or opens the terms, whose Accept button, back key or timeout leads through
 * CloseTerms to FinishStep and StepOver, where the flag is set, the message posted and the waiting
 * callback called. Acceptance and the advert choice are kept in the ConsentStore; the manager
 * holds the open dialogs, the waiting callback and the toggle not yet saved. The consent dialog
 * can be opened from the terms, and closing it does not end the step.
 */
#include "framework/core/gdpr_manager.h"

#include <any>
#include <utility>

#include "framework/core/links.h"
#include "framework/core/message_manager.h"
#include "framework/core/message_names.h"
#include "framework/ui/popup.h"
#include "platform/consent_store.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "platform/settings_reader.h"
#include "platform/single_instance.h"
#include "platform/ui.h"

namespace Orvex {
namespace {

using Single = platform::SingleInstance<GDPRManager>;

// Gives null when the root, the named descendant or its Button is absent, so callers skip the
// wiring of a button that the template leaves out.
platform::Button* ButtonIn(platform::GameObject* root, const char* name) {
  platform::Transform* found = root ? root->transform().FindAnywhereBelow(name) : nullptr;
  return found ? found->gameObject().GetComponent<platform::Button>() : nullptr;
}

// The flag belongs to the process and not to a manager, so it stays set after the manager is
// destroyed.
bool& StepClosedFlag() {
  static bool closed = false;
  return closed;
}

// The step is over: whoever sends off the machine reads the answer now, then start-up goes on.
void StepOver(const GDPRDialogClosedDelegate& resultCallback) {
  // Set first, so a message listener or the callback that asks StepClosed() already gets true.
  StepClosedFlag() = true;
  MessageManager::main().PostNotification(MessageNames::kConsentStepClosed);
  if (resultCallback) resultCallback();
}

}  // namespace

GDPRManager* GDPRManager::Instance() {
  return Single::Get();
}

void GDPRManager::Awake() {
  Single::Claim(this, /*keepAcrossScenes=*/true);
}

void GDPRManager::OnDestroy() {
  Single::Release(this);
}

bool GDPRManager::IsGDPRApplicable() {
  GDPRManager* manager = Instance();
  // Without a manager the struct's default, true, is the answer: the rules then count as applying.
  return manager ? manager->settings.consentRulesApply : ConsentSettings{}.consentRulesApply;
}

bool GDPRManager::IsTermsOfServiceAccepted() {
  return platform::ConsentStore::TermsAccepted();
}

bool GDPRManager::ConsentAnswered() {
  return !IsGDPRApplicable() || IsTermsOfServiceAccepted();
}

bool GDPRManager::AdsPersonalised() {
  // With no stored choice, value_or(true) counts as yes once the player has answered. After a
  // timeout with the rules applying, the terms are still unaccepted, so the first condition alone
  // makes the result false.
  return ConsentAnswered() &&
         platform::ConsentStore::Choice(ADS_PERSONALIZATION_CONSENT).value_or(true);
}

bool GDPRManager::StepClosed() {
  return StepClosedFlag();
}

std::string GDPRManager::TermsLink() const {
  return settings.makerWebsite +
         "/GDPR/terms_conditions.php?appName=" + Links::EncodeQueryValue(settings.productName);
}

std::string GDPRManager::PrivacyLink() const {
  return settings.makerWebsite +
         "/GDPR/private_policy.php?appName=" + Links::EncodeQueryValue(settings.productName);
}

void GDPRManager::TryShowGDPRConsent(GDPRDialogClosedDelegate resultCallback) {
  // A dialog needs all three: rules that apply, terms not yet accepted and a manager to show them.
  // Otherwise the step ends inside this call, and the callback runs before it returns.
  if (IsGDPRApplicable() && !IsTermsOfServiceAccepted() && Instance()) {
    ShowGDPRConsent(std::move(resultCallback));
    return;
  }
  StepOver(resultCallback);
}

void GDPRManager::ShowGDPRConsent(GDPRDialogClosedDelegate resultCallback) {
  GDPRManager* manager = Instance();
  if (!manager) {
    StepOver(resultCallback);
    return;
  }
  // A second request replaces the first, which is still told the step is over.
  if (auto earlier = std::move(manager->ShowGDPRConsentCallback)) earlier();
  // Stored before the dialog opens, because OpenTermsDialog finishes the step at once when the
  // template cannot be instantiated.
  manager->ShowGDPRConsentCallback = std::move(resultCallback);
  manager->OpenTermsDialog();
}

void GDPRManager::OpenTermsDialog() {
  if (!termsDialog_) {
    platform::GameObject* canvas = platform::GameObject::Find("Canvas");
    termsDialog_ = platform::Resources::Instantiate(settings.termsDialog, canvas);
  }
  platform::GameObject* dialog = termsDialog_.get();
  // With no dialog there is no button to end the step, so it ends here. Nothing is accepted, so
  // ConsentAnswered() stays false where the rules apply.
  if (!dialog) {
    platform::Log::Error("GDPRManager: the terms cannot be shown; going on without consent");
    FinishStep();
    return;
  }
  // The listeners capture a Ref and test it instead of using a raw this, since a press may come
  // when the manager is gone.
  platform::Ref<GDPRManager> self = this;
  if (auto* terms = ButtonIn(dialog, "Terms")) {
    terms->AddListener([self] {
      if (self) Links::Open(self->TermsLink());
    });
  }
  if (auto* privacy = ButtonIn(dialog, "Privacy")) {
    privacy->AddListener([self] {
      if (self) Links::Open(self->PrivacyLink());
    });
  }
  if (auto* accept = ButtonIn(dialog, "Accept")) {
    accept->AddListener([self] {
      if (self) self->CloseTerms(true);
    });
  }
  if (auto* options = ButtonIn(dialog, "Options")) {
    options->AddListener([self] {
      if (self) self->OpenConsentDialog();
    });
  }
  // The back key declines as the timeout does: on, without personalised adverts.
  Popup::ShowOn(dialog, [self](bool, const std::any&) {
    if (self && self->termsDialog_) self->CloseTerms(false);
  });
  StartSequence(CloseTermsAfterTimeout());
}

platform::Sequence GDPRManager::CloseTermsAfterTimeout() {
  co_await platform::WaitRealtime(settings.timeoutSeconds);
  // An answer may have emptied termsDialog_ during the wait; the step is then over already.
  if (!termsDialog_) co_return;
  platform::Log::Warning("GDPRManager: no answer in time; going on with non-personalised adverts");
  CloseTerms(false);
}

void GDPRManager::CloseTerms(bool accepted) {
  // Stored before FinishStep, so that whoever reads the consent when the step closes sees the
  // acceptance. A refusal stores nothing, and a later TryShowGDPRConsent asks again.
  if (accepted) platform::ConsentStore::SetTermsAccepted(true);
  platform::GameObject* dialog = termsDialog_.get();
  // Emptied before the dialog is hidden: should hiding it run the handler given to Popup::ShowOn,
  // its test of termsDialog_ fails and the step is not ended a second time.
  termsDialog_.reset();
  Popup::HideOrDestroy(dialog, !accepted);
  // Drops a timeout still waiting after an answer, which could otherwise close a terms dialog
  // opened later before its own time was up.
  StopAllSequences();
  FinishStep();
}

void GDPRManager::FinishStep() {
  // The exchange empties the member before the callback runs, so the callback cannot run twice,
  // and a request made from inside it is not overwritten.
  StepOver(std::exchange(ShowGDPRConsentCallback, nullptr));
}

void GDPRManager::ShowGdprSeleccionar() {
  GDPRManager* manager = Instance();
  if (manager && IsGDPRApplicable()) manager->OpenConsentDialog();
}

void GDPRManager::OpenConsentDialog() {
  // A second request while the dialog is open is ignored, which also keeps the unsaved toggle as
  // the player left it.
  if (consentDialog_) return;
  platform::GameObject* canvas = platform::GameObject::Find("Canvas");
  platform::GameObject* dialog = platform::Resources::Instantiate(settings.consentDialog, canvas);
  if (!dialog) {
    platform::Log::Error("GDPRManager: no consent dialog template \"" + settings.consentDialog +
                         "\"");
    return;
  }
  consentDialog_ = dialog;
  // Presses change only this copy and the mark; CloseConsentDialog writes it to the store. With
  // nothing stored it starts on, as AdsPersonalised() assumes.
  adsToggle_ = platform::ConsentStore::Choice(ADS_PERSONALIZATION_CONSENT).value_or(true);
  platform::Ref<GDPRManager> self = this;
  if (platform::Transform* toggle = dialog->transform().FindAnywhereBelow("Ads/Toggle")) {
    if (auto* mark = toggle->Find("On")) mark->gameObject().SetActive(adsToggle_);
    if (auto* button = toggle->gameObject().GetComponent<platform::Button>()) {
      button->AddListener([self] {
        if (!self) return;
        self->adsToggle_ = !self->adsToggle_;
        // The dialog is reached through the Ref at each press, not through a captured raw pointer
        // that could outlive it.
        if (platform::GameObject* open = self->consentDialog_.get()) {
          if (auto* mark = open->transform().FindAnywhereBelow("Ads/Toggle/On")) {
            mark->gameObject().SetActive(self->adsToggle_);
          }
        }
      });
    }
  }
  // The dashboard of what the game collects is its privacy page.
  const std::pair<const char*, std::string> links[] = {
      {"Analytics/Dashboard", PrivacyLink()},
      {"Policies/Ads", settings.adsPolicyURL},
      {"Policies/Engine", settings.enginePolicyURL},
      {"Policies/App", PrivacyLink()},
  };
  for (const auto& [path, url] : links) {
    if (platform::Transform* found = dialog->transform().FindAnywhereBelow(path)) {
      if (auto* button = found->gameObject().GetComponent<platform::Button>()) {
        // The url is captured by copy, because the links array ends with this function while the
        // button lives on.
        button->AddListener([url] { Links::Open(url); });
      }
    }
  }
  if (auto* close = ButtonIn(dialog, "Close")) {
    close->AddListener([self] {
      if (self) self->CloseConsentDialog();
    });
  }
  // The back key closes it as its button does, keeping the choice made.
  Popup::ShowOn(dialog, [self](bool, const std::any&) {
    if (self) self->CloseConsentDialog();
  });
}

void GDPRManager::CloseConsentDialog() {
  platform::GameObject* dialog = consentDialog_.get();
  // The Close button and the back key both come here. Emptying the Ref early makes a repeated or
  // nested call return at this test, so the choice is saved once per opening.
  if (!dialog) return;
  consentDialog_.reset();
  // The choice is honoured: adverts read it for every request.
  platform::ConsentStore::SetChoice(ADS_PERSONALIZATION_CONSENT, adsToggle_);
  Popup::HideOrDestroy(dialog, false);
}

ConsentSettings ConsentSettings::Read(platform::SettingsReader& reader) {
  constexpr auto kOptional = platform::Presence::Defaulted;
  ConsentSettings settings;
  reader.Bool("consentRulesApply", settings.consentRulesApply, kOptional);
  reader.Texts({{"makerWebsite", &settings.makerWebsite},
                {"productName", &settings.productName},
                {"adsPolicyURL", &settings.adsPolicyURL},
                {"enginePolicyURL", &settings.enginePolicyURL},
                {"termsDialog", &settings.termsDialog},
                {"consentDialog", &settings.consentDialog}},
               kOptional);
  for (const auto& [name, link] : {std::pair{"makerWebsite", &settings.makerWebsite},
                                   std::pair{"adsPolicyURL", &settings.adsPolicyURL},
                                   std::pair{"enginePolicyURL", &settings.enginePolicyURL}}) {
    if (link->rfind("https://", 0) != 0) reader.Fail(name, "must be an https link");
  }
  reader.Number("timeoutSeconds", settings.timeoutSeconds, 1, 3600, kOptional);
  reader.RefuseOthers();
  return settings;
}

void GdprConsentStep::ShowIfNeeded(std::function<void()> closed) {
  GDPRManager::TryShowGDPRConsent(std::move(closed));
}

void GdprConsentStep::RequestTrackingPermission(std::function<void(bool allowed)> answered) {
  TransparencyManager::ShowTansparencyRequest();
  // No question is put to the player, so the answer is false and arrives before this returns.
  if (answered) answered(false);
}

// Android and the desktop have no tracking permission to ask for.
void TransparencyManager::ShowTansparencyRequest() {}

}  // namespace Orvex

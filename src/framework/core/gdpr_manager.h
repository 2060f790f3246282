#pragma once
// Orvex::GDPRManager: the player's acceptance of the terms and privacy policy, asked before the
// first scene where the consent rules apply, and the detailed consent choices.
//
// Until the player has answered, nothing leaves the machine: adverts ask for non-personalised
// ones ("npa") and the analytics back ends that send off the machine stay off. A step that never
// closes does not hold start-up for ever: after a timeout the game goes on, non-personalised.
//
//   Orvex::GDPRManager::TryShowGDPRConsent([] { /* load the first scene */ });

#include <functional>
#include <optional>
#include <string>

#include "framework/core/consent_step.h"

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object.h"

namespace Orvex {

using GDPRDialogClosedDelegate = std::function<void()>;

struct ConsentSettings {
  bool consentRulesApply = true;  // the European consent rules apply to this player
  std::string makerWebsite = "https://www.orvexstudio.com";
  std::string productName = "Sugarfall";
  std::string adsPolicyURL = "https://www.orvexstudio.com/GDPR/ads_policy.php";
  std::string enginePolicyURL = "https://www.orvexstudio.com/GDPR/engine_policy.php";
  float timeoutSeconds = 600;  // a terms step still open after this lets the game go on
  std::string termsDialog = "Prefabs/Orvex/TermsDialog";
  std::string consentDialog = "Prefabs/Orvex/ConsentDialog";

  // Reads the members of the "consent" object; links must be https. Throws
  // platform::SettingsError naming the file and the member.
  static ConsentSettings Read(platform::SettingsReader& reader);
};

class GDPRManager : public platform::Component {
 public:
  static constexpr const char* ADS_PERSONALIZATION_CONSENT = "Ads";

  ConsentSettings settings;  // set before the manager starts
  GDPRDialogClosedDelegate ShowGDPRConsentCallback;

  static GDPRManager* Instance();

  static bool IsGDPRApplicable();
  static bool IsTermsOfServiceAccepted();
  // The player has answered (or need not): outside services may be reached.
  static bool ConsentAnswered();
  // Whether adverts may be personalised: answered, and the "Ads" choice not switched off.
  static bool AdsPersonalised();
  // The start-up step has ended in this run (answered or given up on); it also posts
  // "GDPRManager.ConsentStepClosed". Outside services that may run unanswered (non-personalised
  // adverts) wait for it while a manager exists.
  static bool StepClosed();

  // Shows the terms when needed; callback runs exactly once, when the step is over.
  static void TryShowGDPRConsent(GDPRDialogClosedDelegate resultCallback);
  static void ShowGDPRConsent(GDPRDialogClosedDelegate resultCallback);
  // The detailed consent dialog (a settings button).
  static void ShowGdprSeleccionar();

  // The two pages on the maker's site, with the product name as the "appName" query.
  std::string TermsLink() const;
  std::string PrivacyLink() const;

  platform::GameObject* termsDialog() const { return termsDialog_.get(); }
  platform::GameObject* consentDialog() const { return consentDialog_.get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OpenTermsDialog();
  platform::Sequence CloseTermsAfterTimeout();
  void CloseTerms(bool accepted);
  void OpenConsentDialog();
  void CloseConsentDialog();
  void FinishStep();

  platform::Ref<platform::GameObject> termsDialog_;
  platform::Ref<platform::GameObject> consentDialog_;
  bool adsToggle_ = true;
};

// The start-up consent step on this manager: the terms where the rules apply.
class GdprConsentStep : public ConsentStep {
 public:
  void ShowIfNeeded(std::function<void()> closed) override;
  void RequestTrackingPermission(std::function<void(bool allowed)> answered) override;
};

// The app-tracking permission request. Only iOS asks, and this game has no iOS build yet.
class TransparencyManager {
 public:
  static void ShowTansparencyRequest();
};

}  // namespace Orvex

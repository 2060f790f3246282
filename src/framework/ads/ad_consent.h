#pragma once
// How the advert module reads the player's answer to the consent step. Until the consent module
// gives its own source, the consent rules are taken to apply and the terms as not accepted, so
// every advert request asks for non-personalised adverts ("npa" = "1").

#include <functional>

namespace Orvex {

struct AdConsentState {
  bool rulesApply = true;      // the player lives where consent rules apply
  bool termsAccepted = false;  // the player accepted the terms of service
};

class AdConsent {
 public:
  static AdConsentState Current();
  // The consent module's answer; an empty source goes back to the default.
  static void SetSource(std::function<AdConsentState()> source);
};

}  // namespace Orvex

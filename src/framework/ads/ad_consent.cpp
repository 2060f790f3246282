/*
 * Keeps one replaceable function that supplies the consent state; being a function-local static,
 * it is constructed on first use.
 */
#include "framework/ads/ad_consent.h"

namespace Orvex {
namespace {

std::function<AdConsentState()>& Source() {
  static std::function<AdConsentState()> source;
  return source;
}

}  // namespace

AdConsentState AdConsent::Current() {
  return Source() ? Source()() : AdConsentState{};
}

void AdConsent::SetSource(std::function<AdConsentState()> source) {
  Source() = std::move(source);
}

}  // namespace Orvex

#pragma once
// Orvex::RateManager: decides when to ask the player to rate the app.
//
// The level-end popups only ask TryToShowRate, and show an interstitial instead when it answers
// false. Without a live manager it answers false at once. The triggers and the review flow are the
// instance side, supplied by the concrete manager through the protected virtual operation.

#include <functional>

#include "platform/component.h"

namespace Orvex {

using RateCallback = std::function<void(bool rated)>;

class RateManager : public platform::Component {
 public:
  // The live manager, or null when none exists.
  static RateManager* Instance();
  // True when a rating prompt was started; callback (may be empty) hears whether the player rated.
  static bool TryToShowRate(RateCallback callback = {});

 protected:
  // The first manager takes the role; a later copy destroys its object.
  void Awake() override;
  void OnDestroy() override;

  virtual bool ShowRateRequest(RateCallback callback) = 0;
};

}  // namespace Orvex

#pragma once
// The privacy consent step of start-up, behind one interface so the real dialog can take the place
// of the present one without touching start-up. Nothing may leave the machine before the closed
// callback has run.
//
// The step in use until the consent dialog exists is ConsentStepClosedAtOnce: this build sends
// nothing anywhere, so there is nothing to ask and it reports closed at once.

#include <functional>
#include <memory>

namespace Orvex {

class ConsentStep {
 public:
  virtual ~ConsentStep() = default;
  // Shows the step when the player has still to answer it; closed runs (once, on the main thread)
  // when the step is over, at once when there is nothing to ask.
  virtual void ShowIfNeeded(std::function<void()> closed) = 0;
  // Asks the system for permission to track across apps, where the system has such a permission
  // (the phone builds); answered is told whether tracking is allowed.
  virtual void RequestTrackingPermission(std::function<void(bool allowed)> answered) = 0;

  // The step in use (ConsentStepClosedAtOnce until another is set).
  static ConsentStep& Current();
  // Replaces the step in use; null goes back to ConsentStepClosedAtOnce.
  static void SetCurrent(std::shared_ptr<ConsentStep> step);
};

class ConsentStepClosedAtOnce : public ConsentStep {
 public:
  void ShowIfNeeded(std::function<void()> closed) override;
  // The desktop has no tracking permission and nothing here tracks: answered with false.
  void RequestTrackingPermission(std::function<void(bool allowed)> answered) override;
};

}  // namespace Orvex

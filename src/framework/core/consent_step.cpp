/*
 * Holds the consent step in use, created as ConsentStepClosedAtOnce on first access and
 * replaceable through SetCurrent.
 */
#include "framework/core/consent_step.h"

#include "platform/log.h"

namespace Orvex {
namespace {

std::shared_ptr<ConsentStep>& CurrentStep() {
  static std::shared_ptr<ConsentStep> step = std::make_shared<ConsentStepClosedAtOnce>();
  return step;
}

}  // namespace

ConsentStep& ConsentStep::Current() {
  return *CurrentStep();
}

void ConsentStep::SetCurrent(std::shared_ptr<ConsentStep> step) {
  // Null is swapped for the default step, so Current can dereference without a check.
  CurrentStep() = step ? std::move(step) : std::make_shared<ConsentStepClosedAtOnce>();
}

void ConsentStepClosedAtOnce::ShowIfNeeded(std::function<void()> closed) {
  platform::Log::Info("consent: nothing leaves this build, so there is nothing to ask");
  // Runs before ShowIfNeeded returns, so callers must be ready for it when they call.
  if (closed) closed();
}

void ConsentStepClosedAtOnce::RequestTrackingPermission(std::function<void(bool)> answered) {
  if (answered) answered(false);
}

}  // namespace Orvex

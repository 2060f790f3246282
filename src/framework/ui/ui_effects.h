#pragma once
// UIEffects: shake, pulse and twist of an interface element, each made of chained UIAnimation
// steps (every step waits for the one before to end). Starting an effect replaces a running effect
// of the same kind; the three kinds run side by side.
//
//   effects->Shake(rect->anchoredPosition().x, 4, 12, 0.05f);   // a refused tap
//   effects->Pulse({1, 1}, 2, 1.15f, 0.4f);                     // look at me

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/sequence.h"
#include "platform/ui.h"

namespace Orvex {

class UIAnimation;

class UIEffects : public platform::Component {
 public:
  platform::RectTransform* RectT() const;
  // The element's opacity group, found or added on first use.
  platform::CanvasGroup* CG();

  // shakeAmount swings to origX - shakeForce and origX + shakeForce in turn, then back to origX.
  void Shake(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration);
  // pulseAmount times out to origScale * pulseForce and back, each half of pulseAnimDuration.
  void Pulse(platform::Vec2 origScale, int pulseAmount, float pulseForce, float pulseAnimDuration);
  // Tilts to -twistForce, swings twistAmount times between -twistForce and twistForce, then
  // settles at 0; every swing takes twistAnimDuration.
  void Twist(int twistAmount, float twistForce, float twistAnimDuration);
  // One push to the side and back to origX.
  void ShakeLeft(float origX, float animDuration, float shakeForce);
  void ShakeRight(float origX, float animDuration, float shakeForce);

  bool IsShaking() const { return shake_.IsRunning(); }
  bool IsPulsing() const { return pulse_.IsRunning(); }
  bool IsTwisting() const { return twist_.IsRunning(); }

 private:
  platform::Sequence ShakeSteps(float origX, int amount, float force, float duration);
  platform::Sequence PulseSteps(platform::Vec2 origScale, int amount, float force, float duration);
  platform::Sequence TwistSteps(int amount, float force, float duration);
  platform::Sequence PushSteps(float origX, float offset, float duration);
  void Replace(platform::SequenceHandle& running, platform::Sequence steps);

  platform::SequenceHandle shake_, pulse_, twist_;
  platform::Ref<platform::CanvasGroup> group_;
};

}  // namespace Orvex

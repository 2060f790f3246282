/*
 * Builds shake, pulse and twist effects as coroutines that await one UIAnimation step after
 * another. The public methods hand a new sequence to Replace, which stops the one held in the same
 * handle; the separate handles let different kinds overlap. Run plays the steps and polls them
 * until none is playing. The steps use the animation helpers, so each one destroys itself when it
 * ends.
 */
#include "framework/ui/ui_effects.h"

#include <utility>
#include <vector>

#include "framework/ui/ui_animation.h"
#include "platform/game_object.h"

using platform::GameObject;

namespace Orvex {

namespace {

// Plays one step (or two together) and waits until they have ended or were removed.
platform::WaitAwaiter Run(UIAnimation* first, UIAnimation* second = nullptr) {
  // The steps remove themselves on finishing, so they are held by Ref and an empty one counts as
  // ended.
  std::vector<platform::Ref<UIAnimation>> running;
  for (UIAnimation* step : {first, second}) {
    if (!step) continue;
    step->Play();
    running.emplace_back(step);
  }
  return platform::PollUntil(
      [running] {
        for (const auto& step : running) {
          if (step && step->IsPlaying()) return false;
        }
        return true;
      },
      0);
}

}  // namespace

platform::RectTransform* UIEffects::RectT() const {
  return GetComponent<platform::RectTransform>();
}

platform::CanvasGroup* UIEffects::CG() {
  // The group is looked up again if the one found earlier has been removed.
  if (!group_) {
    group_ = GetComponent<platform::CanvasGroup>();
    if (!group_) group_ = gameObject()->AddComponent<platform::CanvasGroup>();
  }
  return group_.get();
}

// Stopping a sequence does not stop its current animation step; the next step of the same type on
// the element reuses that animation, and its Play ends the old tween.
void UIEffects::Replace(platform::SequenceHandle& running, platform::Sequence steps) {
  StopSequence(running);
  running = StartSequence(std::move(steps));
}

void UIEffects::Shake(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration) {
  Replace(shake_, ShakeSteps(origX, shakeAmount, shakeForce, shakeAnimDuration));
}

void UIEffects::ShakeLeft(float origX, float animDuration, float shakeForce) {
  // Shares the handle with Shake, since both move the x position and would pull against each
  // other.
  Replace(shake_, PushSteps(origX, -shakeForce, animDuration));
}

void UIEffects::ShakeRight(float origX, float animDuration, float shakeForce) {
  Replace(shake_, PushSteps(origX, shakeForce, animDuration));
}

void UIEffects::Pulse(platform::Vec2 origScale, int pulseAmount, float pulseForce,
                      float pulseAnimDuration) {
  Replace(pulse_, PulseSteps(origScale, pulseAmount, pulseForce, pulseAnimDuration));
}

void UIEffects::Twist(int twistAmount, float twistForce, float twistAnimDuration) {
  Replace(twist_, TwistSteps(twistAmount, twistForce, twistAnimDuration));
}

// With origX 100, amount 3 and force 12 the element goes to 88, 112, 88 and back to 100, which
// takes four durations. An amount of 0 only moves it to origX.
platform::Sequence UIEffects::ShakeSteps(float origX, int amount, float force, float duration) {
  GameObject* element = gameObject();
  for (int i = 0; i < amount; ++i) {
    const float x = i % 2 == 0 ? origX - force : origX + force;
    co_await Run(UIAnimation::PositionX(element, x, duration));
  }
  co_await Run(UIAnimation::PositionX(element, origX, duration));
}

platform::Sequence UIEffects::PushSteps(float origX, float offset, float duration) {
  GameObject* element = gameObject();
  co_await Run(UIAnimation::PositionX(element, origX + offset, duration));
  co_await Run(UIAnimation::PositionX(element, origX, duration));
}

// Both axes move together. A force of 1.15 and a duration of 0.4 give 0.2 out to 1.15 times the
// size and 0.2 back; an amount of 0 does nothing.
platform::Sequence UIEffects::PulseSteps(platform::Vec2 origScale, int amount, float force,
                                         float duration) {
  GameObject* element = gameObject();
  const float half = duration / 2;
  for (int i = 0; i < amount; ++i) {
    co_await Run(UIAnimation::ScaleX(element, origScale.x * force, half),
                 UIAnimation::ScaleY(element, origScale.y * force, half));
    co_await Run(UIAnimation::ScaleX(element, origScale.x, half),
                 UIAnimation::ScaleY(element, origScale.y, half));
  }
}

// With force 10 and amount 3 the angle runs 0, -10, 10, -10, 10, 0. The variable angle carries
// each end value over as the next start, so the swings join without a jump.
platform::Sequence UIEffects::TwistSteps(int amount, float force, float duration) {
  GameObject* element = gameObject();
  co_await Run(UIAnimation::RotationZ(element, 0, -force, duration));
  float angle = -force;
  for (int i = 0; i < amount; ++i) {
    const float to = i % 2 == 0 ? force : -force;
    co_await Run(UIAnimation::RotationZ(element, angle, to, duration));
    angle = to;
  }
  co_await Run(UIAnimation::RotationZ(element, angle, 0, duration));
}

}  // namespace Orvex

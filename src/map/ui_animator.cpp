/*
 * Plays named states on one object. Play is the single way in: SetTrigger, OnEnable and the timed
 * hop of EnterNextAfter all go through it, so each change of state stops the old tweens before the
 * new clip starts. The two set-up functions fill the state table for popups and buttons.
 */
#include "map/ui_animator.h"

#include "platform/tween.h"

using platform::Ease;
using platform::GameObject;
using platform::Tweens;
using platform::Vec3;

void UiAnimator::AddState(const std::string& name, State state) {
  states_[name] = std::move(state);
}

void UiAnimator::AddTrigger(const std::string& trigger, const std::string& state) {
  triggers_[trigger] = state;
}

void UiAnimator::Play(const std::string& state) {
  auto found = states_.find(state);
  // An unknown name leaves the current state and its tweens untouched.
  if (found == states_.end()) return;
  current_ = state;
  ++generation_;
  // A clip's tweens are the object's own; a new state replaces what the last one started.
  Tweens::Kill(gameObject());
  if (found->second.clip) found->second.clip(*gameObject());
  // A hop is timed only while the component is active and enabled; otherwise the state simply
  // holds.
  if (!found->second.next.empty() && isActiveAndEnabled()) {
    StartSequence(EnterNextAfter(found->second.length, found->second.next, generation_));
  }
}

void UiAnimator::SetTrigger(const std::string& trigger) {
  auto found = triggers_.find(trigger);
  if (found != triggers_.end()) Play(found->second);
}

void UiAnimator::OnEnable() {
  if (!entryState.empty()) Play(entryState);
}

void UiAnimator::OnDisable() {
  current_.clear();
}

platform::Sequence UiAnimator::EnterNextAfter(float seconds, std::string next, int generation) {
  co_await platform::Wait(seconds);
  // Only the newest state may hop. If a press at 0 s is generation 3 and another at 0.1 s is
  // generation 4, the first wakes at 0.2 s, finds 3 is not 4 and stops; the second enters "Normal"
  // at 0.3 s.
  if (generation == generation_) Play(next);
}

UiAnimator* UiAnimator::AddPopupAnimator(GameObject& popup) {
  auto* animator = popup.AddComponent<UiAnimator>();
  animator->AddState("Open", {[](GameObject& o) {
                                // Starts from zero on every opening, since "Close" leaves the
                                // scale there.
                                o.transform().localScale = Vec3{0, 0, 1};
                                Tweens::Scale(&o, Vec3::One(), kOpenLength).SetEase(Ease::OutBack);
                              },
                              kOpenLength, ""});
  animator->AddState("Close",
                     {[](GameObject& o) {
                        Tweens::Scale(&o, Vec3{0, 0, 1}, kCloseLength).SetEase(Ease::InBack);
                      },
                      kCloseLength, ""});
  animator->entryState = "Open";
  return animator;
}

UiAnimator* UiAnimator::AddButtonAnimator(GameObject& button) {
  auto* animator = button.AddComponent<UiAnimator>();
  animator->AddState("Normal",
                     {[](GameObject& o) { o.transform().localScale = Vec3::One(); }, 0, ""});
  animator->AddState("Pressed",
                     {[](GameObject& o) {
                        // A press that cuts another short finds the scale mid-punch; starting from
                        // one keeps repeated presses from adding up.
                        o.transform().localScale = Vec3::One();
                        Tweens::PunchScale(&o, Vec3{-0.12f, -0.12f, 0}, kPressLength, 4, 0.5f);
                      },
                      kPressLength, "Normal"});
  animator->AddTrigger("Pressed", "Pressed");
  return animator;
}

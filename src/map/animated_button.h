#pragma once
// AnimatedButton: the pressable button of every popup and screen. A press with the finger (the
// left mouse button) on a button whose interactable flag is set plays the press animation (trigger
// "Pressed" of the animator on the same object, when there is one) and runs the click action 0.1 s
// later, so the animation is seen before the action. Screens that must not react twice clear
// interactable in their action.
//
// The object needs a RectTransform; the button makes itself a pointer target when it awakes.
// A button inside a scrolled list (the map's level buttons) sets pressOnRelease: the touch starts
// a scroll, and the button presses when the finger is lifted over it without having scrolled.

#include "map/click_event.h"
#include "platform/component.h"

class UiAnimator;

class AnimatedButton : public platform::Component {
 public:
  static constexpr float kClickDelay = 0.1f;

  bool interactable = true;
  bool pressOnRelease = false;

  ClickEvent& onClick() { return m_OnClick; }
  // Plays the press and fires the click after kClickDelay. Does nothing while the button is not
  // active; a direct call skips the interactable check.
  void Press();

 protected:
  void Awake() override;
  void Start() override;

 private:
  platform::Sequence InvokeOnClickAction();

  ClickEvent m_OnClick;
  platform::Ref<UiAnimator> m_animator;  // may be empty: a button without a press animation
};

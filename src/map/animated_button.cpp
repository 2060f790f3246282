/*
 * Routes both pointer events of the object into Press: Awake hooks up the listener, pressOnRelease
 * decides which event counts, and Press sets the animator trigger at once, then leaves the click
 * action to a sequence that waits first.
 */
#include "map/animated_button.h"

#include "map/map_scroll_view.h"
#include "map/ui_animator.h"
#include "platform/ui.h"

void AnimatedButton::Awake() {
  auto* listener = gameObject()->GetComponent<platform::PointerListener>();
  if (!listener) listener = gameObject()->AddComponent<platform::PointerListener>();
  platform::Ref<AnimatedButton> self(this);
  listener->onDown = [self](platform::Vec2 point) {
    auto* button = self.get();
    if (!button) return;
    if (button->pressOnRelease) {
      // The touch goes to the list even when the button is not interactable, so a scroll can begin
      // on such a button too.
      if (auto* scroll = button->gameObject()->GetComponentInParent<MapScrollView>()) {
        scroll->BeginTouch(point);
      }
      return;
    }
    if (button->interactable) button->Press();
  };
  listener->onClick = [self](platform::Vec2) {
    auto* button = self.get();
    if (!button || !button->pressOnRelease || !button->interactable) return;
    auto* scroll = button->gameObject()->GetComponentInParent<MapScrollView>();
    if (scroll && scroll->touchScrolled()) return;
    button->Press();
  };
}

void AnimatedButton::Start() {
  m_animator = gameObject()->GetComponent<UiAnimator>();
}

void AnimatedButton::Press() {
  if (!isActiveAndEnabled()) return;
  // Press can be called before Start has run, so an empty reference is looked up again.
  if (!m_animator) m_animator = gameObject()->GetComponent<UiAnimator>();
  if (auto* animator = m_animator.get()) animator->SetTrigger("Pressed");
  StartSequence(InvokeOnClickAction());
}

platform::Sequence AnimatedButton::InvokeOnClickAction() {
  co_await platform::Wait(kClickDelay);
  m_OnClick.Invoke();
}

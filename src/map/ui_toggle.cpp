/*
 * Turns pointer clicks into state changes and reports them to listeners in the order they were
 * added.
 */
#include "map/ui_toggle.h"

#include "platform/ui.h"

void UiToggle::Awake() {
  auto* listener = gameObject()->GetComponent<platform::PointerListener>();
  if (!listener) listener = gameObject()->AddComponent<platform::PointerListener>();
  platform::Ref<UiToggle> self(this);
  listener->onClick = [self](platform::Vec2) {
    if (auto* toggle = self.get(); toggle && toggle->interactable) toggle->Flip();
  };
}

void UiToggle::SetIsOn(bool on) {
  if (isOn == on) return;
  isOn = on;
  // A copy is walked, so a listener that adds another does not upset the loop.
  auto listeners = listeners_;
  for (auto& listener : listeners) listener(isOn);
}

/*
 * Takes a dialog from Hidden through Showing to Shown, and through Hidding back to Hidden. Show
 * and Hide change the state at once and start UIAnimation steps; the listeners on those steps make
 * the second change when the motion ends, each after checking that the state is still the one it
 * expects. Initialize must have run before the first fade, so both Awake and Show see to it. The
 * static functions work on root objects that may or may not carry a popup, and PopupBackKey feeds
 * its children to them.
 */
#include "framework/ui/popup.h"

#include <cmath>

#include "framework/ui/ui_animation.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/system_sheet.h"
#include "platform/ui.h"

using platform::GameObject;

namespace Orvex {

float PopupOvershoot(float p) {
  // An ease-out-back: about 10% past full size at two thirds of the way, then settles at 1.
  constexpr float kOvershoot = 1.70158f;
  // At p = 0, q is -1 and the sum is 1 - 2.70158 + 1.70158 = 0; at p = 1, q is 0 and it is exactly
  // 1.
  const float q = p - 1;
  return 1 + (kOvershoot + 1) * q * q * q + kOvershoot * q * q;
}

// The check keeps an Awake that runs after Show from hiding the popup again.
void Popup::Awake() {
  if (!isInitialized) Initialize();
}

void Popup::Initialize() {
  GameObject* self = gameObject();
  self->SetActive(false);
  auto* group = self->GetComponent<platform::CanvasGroup>();
  // With a group already present, the Alpha fades use it instead of adding one of their own that
  // goes away with the animation.
  if (!group) group = self->AddComponent<platform::CanvasGroup>();
  group->alpha = 0;
  state = State::Hidden;
  isInitialized = true;
}

bool Popup::Show(const std::any& inData, PopupClosed closed) {
  if (!isInitialized) Initialize();
  if (state != State::Hidden) return false;
  callback = std::move(closed);
  state = State::Showing;
  GameObject* self = gameObject();
  self->SetActive(true);
  platform::Ref<Popup> popup = this;
  auto shown = [popup](GameObject*) {
    if (popup && popup->state == State::Showing) popup->state = State::Shown;
  };
  UIAnimation* fade = UIAnimation::Alpha(self, 0, 1, animDuration);
  fade->style = UIAnimation::Style::EaseOut;
  fade->startOnFirstFrame = true;
  if (GameObject* container = animContainer.get()) {
    fade->Play();
    UIAnimation* grow = nullptr;
    for (auto type : {UIAnimation::Type::ScaleX, UIAnimation::Type::ScaleY}) {
      grow = UIAnimation::CreateAnimation(type, container, false, 0, 1, animDuration);
      grow->style = UIAnimation::Style::Custom;
      grow->animationCurve = animCurve;
      grow->startOnFirstFrame = true;
      // Both axes take the same time, so one listener, on the last axis started, is enough to
      // report the end.
      if (type == UIAnimation::Type::ScaleY) grow->onAnimationFinished.push_back(shown);
      grow->Play();
    }
  } else {
    fade->onAnimationFinished.push_back(shown);
    fade->Play();
  }
  OnShowing(inData);
  return true;
}

void Popup::Hide(bool cancelled, const std::any& outData) {
  if (state == State::Hidden || state == State::Hidding) return;
  GameObject* self = gameObject();
  if (state == State::Showing) {
    // The fade below would otherwise reuse the running fade-in along with its listener, and the
    // container would go on growing.
    UIAnimation::DestroyAllAnimations(self);
    UIAnimation::DestroyAllAnimations(animContainer.get());
  }
  state = State::Hidding;
  // From the opacity it has now: a dialog closed while it is still appearing does not flash.
  UIAnimation* fade = UIAnimation::Alpha(self, 0, animDuration);
  fade->style = UIAnimation::Style::EaseOut;
  fade->startOnFirstFrame = true;
  platform::Ref<Popup> popup = this;
  fade->onAnimationFinished.push_back([popup](GameObject* element) {
    if (!popup || popup->state != State::Hidding) return;
    popup->state = State::Hidden;
    element->SetActive(false);
    if (popup->destroyWhenHidden_) GameObject::Destroy(element);
  });
  fade->Play();
  // The caller gets the answer while the dialog is still fading, not once it is gone.
  if (auto closed = std::move(callback)) closed(cancelled, outData);
  OnHiding();
}

void Popup::OnShowing(const std::any&) {}

// Runs after the fade has started; the flag is read when it ends. An override that leaves the flag
// unset keeps the object, inactive and Hidden, ready for another Show.
void Popup::OnHiding() {
  // Removing the object at once would cut the fade short.
  destroyWhenHidden_ = true;
}

// True only says that root has a popup: one that is not Hidden refuses the Show, and closed is
// then never called.
bool Popup::ShowOn(GameObject* root, PopupClosed closed) {
  Popup* popup = root ? root->GetComponent<Popup>() : nullptr;
  if (!popup) return false;
  popup->Show({}, std::move(closed));
  return true;
}

void Popup::HideOrDestroy(GameObject* root, bool cancelled) {
  if (!root) return;
  if (Popup* popup = root->GetComponent<Popup>()) {
    popup->Hide(cancelled);
  } else {
    GameObject::Destroy(root);
  }
}

Popup* Popup::TakesBackKey(GameObject* root) {
  if (!root || !root->activeSelf()) return nullptr;
  Popup* popup = root->GetComponent<Popup>();
  if (!popup || !popup->canAndroidBackClose) return nullptr;
  return popup->state == State::Shown || popup->state == State::Showing ? popup : nullptr;
}

// A popup that does not take the key is passed over, not a barrier. While the top one is fading
// out, a second press closes the next one below it.
Popup* Popup::CloseTopmost(const GameObject::ChildList& roots) {
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
    if (Popup* popup = TakesBackKey(it->get())) {
      popup->Hide(true);
      return popup;
    }
  }
  return nullptr;
}

void PopupBackKey::Update() {
  // A store sheet or an advert over the dialogs takes the key itself.
  if (platform::Input::GetKeyDown(platform::KeyCode::Escape) && !platform::SystemSheet::AnyOpen()) {
    Popup::CloseTopmost(gameObject()->children());
  }
}

}  // namespace Orvex

/*
 * Takes a popup from opening to removal together with the dimming rectangle behind it. Open
 * creates that rectangle and picks one of three openings: the animator's state, a scale tween, or
 * full size at once. Close picks the matching ending, fades the rectangle and schedules the
 * removal of both objects. Close and CloseNoAnimation share the closing_ flag, so whichever comes
 * first decides how the popup goes.
 */
#include "map/popup.h"

#include <algorithm>

#include "map/ui_animator.h"
#include "platform/game_object.h"
#include "platform/tween.h"
#include "platform/ui.h"

using platform::GameObject;
using platform::Tweens;
using platform::Vec3;

float Popup::FitScale() const {
  auto* rect = GetComponent<platform::RectTransform>();
  if (!rect) return 1;
  const float height = rect->rectSize().y;
  // The margin counts twice, above and below: under a parent 1000 high there is room for 920, so a
  // popup of 1100 opens at about 0.84.
  const float room = rect->ParentSize().y - 2 * kFitMargin;
  if (height <= 0 || room <= 0) return 1;
  return std::min(1.0f, room / height);
}

void Popup::Open() {
  GameObject* self = gameObject();
  GameObject* canvas = self->parent() ? self->parent() : GameObject::Find("Canvas");
  if (canvas) {
    GameObject* background = GameObject::Create("PopupBackground", canvas);
    background->transform().localScale = Vec3::One();
    background->AddComponent<platform::RectTransform>()->Stretch();
    auto* image = background->AddComponent<platform::Image>();
    image->color = backgroundColor;  // no sprite: a plain rectangle of the colour
    auto* group = background->AddComponent<platform::CanvasGroup>();
    group->alpha = 0;
    // The tween's functions hold a Ref, so once the group is gone they write nothing and report
    // the end value.
    platform::Ref<platform::CanvasGroup> fading = group;
    Tweens::Float(
        background, [fading] { return fading ? fading->alpha : 1.0f; },
        [fading](float value) {
          if (fading) fading->alpha = value;
        },
        1, kBackgroundFadeIn)
        .SetEase(platform::Ease::Linear);
    // Directly behind the popup, in front of everything opened earlier.
    background->transform().SetSiblingIndex(self->transform().GetSiblingIndex());
    m_background = background;
  }
  animatorState_ = "Open";
  const float fit = FitScale();
  if (auto* animator = GetComponent<UiAnimator>(); animator && animator->HasState("Open")) {
    animator->Play("Open");
  } else if (animated) {
    self->transform().localScale = Vec3::Zero();
    Tweens::Scale(self, Vec3{fit, fit, 1}, kOpenAnimation).SetEase(platform::Ease::OutBack);
  } else {
    self->transform().localScale = Vec3{fit, fit, 1};
  }
}

void Popup::Close() {
  if (closing_) return;
  closing_ = true;
  GameObject* self = gameObject();
  auto* animator = GetComponent<UiAnimator>();
  if (animator && animator->IsInState("Open") && animator->HasState("Close")) {
    animator->Play("Close");
  } else if (!animator && animated && animatorState_ == "Open") {
    // The opening tween may still be running on this object; unless it is killed, both would drive
    // the scale.
    Tweens::Kill(self);
    Tweens::Scale(self, Vec3::Zero(), kCloseAnimation).SetEase(platform::Ease::InBack);
  }
  animatorState_ = "Close";
  if (GameObject* background = m_background.get()) {
    if (auto* group = background->GetComponent<platform::CanvasGroup>()) {
      platform::Ref<platform::CanvasGroup> fading = group;
      Tweens::Kill(background);
      Tweens::Float(
          background, [fading] { return fading ? fading->alpha : 0.0f; },
          [fading](float value) {
            if (fading) fading->alpha = value;
          },
          0, kBackgroundFadeOut)
          .SetEase(platform::Ease::Linear);
    }
    // The delay of 0.5 s outlasts both the fade (0.2 s) and the shrinking (0.25 s), so neither is
    // cut off.
    GameObject::Destroy(background, kCloseDelay);
  }
  GameObject::Destroy(self, kCloseDelay);
}

void Popup::CloseNoAnimation() {
  if (closing_) return;
  closing_ = true;
  animatorState_ = "Close";
  if (GameObject* background = m_background.get()) GameObject::Destroy(background);
  GameObject::Destroy(gameObject());
}

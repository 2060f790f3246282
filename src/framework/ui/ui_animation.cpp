/*
 * Drives one property of an element from a start to an end value. Play looks up the component it
 * needs, optionally reads the start value, and starts a linear engine tween from 0 to 1; each
 * tween step goes through Progress for the easing and Apply for the write. Finished then either
 * loops through Play or ends the animation and calls the listeners. The isPlaying flag gates the
 * tween's callbacks, and isDestroyed hides an ended animation from the static helpers, which
 * otherwise reuse the live animation of a type.
 */
#include "framework/ui/ui_animation.h"

#include <algorithm>
#include <utility>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui.h"

using platform::GameObject;

namespace Orvex {

namespace {

bool IsColor(UIAnimation::Type type) {
  return type == UIAnimation::Type::Color;
}

platform::Color Blend(platform::Color a, platform::Color b, float t) {
  return {platform::Lerp(a.r, b.r, t), platform::Lerp(a.g, b.g, t), platform::Lerp(a.b, b.b, t),
          platform::Lerp(a.a, b.a, t)};
}

}  // namespace

const char* UIAnimation::TypeName(Type type) {
  switch (type) {
    case Type::PositionX:
      return "PositionX";
    case Type::PositionY:
      return "PositionY";
    case Type::ScaleX:
      return "ScaleX";
    case Type::ScaleY:
      return "ScaleY";
    case Type::RotationZ:
      return "RotationZ";
    case Type::Width:
      return "Width";
    case Type::Height:
      return "Height";
    case Type::Color:
      return "Color";
    case Type::Alpha:
      return "Alpha";
  }
  return "?";
}

void UIAnimation::Start() {
  if (playOnStart) Play();
}

// The engine may remove the component, or its whole element, in the middle of a run, so the tween
// is ended here as well as in Destroy.
void UIAnimation::OnDestroy() {
  isDestroyed = true;
  isPlaying = false;
  if (auto tween = tween_.lock()) tween->Kill();
}

// Runs on every Play, so also on each loop round, and picks up parts that were replaced in
// between. For a colour an Image wins over a Text. Scale and rotation need a rectangle too,
// although they are written to the transform. Opacity cannot fail for lack of a part, since a
// missing group is added.
bool UIAnimation::FindParts() {
  GameObject* element = gameObject();
  const char* missing = nullptr;
  if (IsColor(type)) {
    image_ = element->GetComponent<platform::Image>();
    text_ = image_ ? nullptr : element->GetComponent<platform::Text>();
    if (!image_ && !text_) missing = "graphic";
  } else if (type == Type::Alpha) {
    // A group that an ended animation is removing does not count.
    group_ = nullptr;
    for (platform::CanvasGroup* group : element->GetComponents<platform::CanvasGroup>()) {
      if (!group->IsDestroyPending()) {
        group_ = group;
        break;
      }
    }
    if (!group_) {
      // An opacity group of our own must not change what the element lets through.
      group_ = element->AddComponent<platform::CanvasGroup>();
      group_->blocksRaycasts = false;
      group_->interactable = true;
      // Tells Destroy to remove the group again; a group found on the element is left there.
      canvasGroupAdded = true;
    }
  } else {
    rect_ = element->GetComponent<platform::RectTransform>();
    if (!rect_) missing = "rectangle";
  }
  // Checked last and only when nothing else is missing, so the log names the missing part first.
  if (style == Style::Custom && !animationCurve && !missing) missing = "curve";
  if (!missing) return true;
  platform::Log::Error(std::string("UIAnimation: cannot start the ") + TypeName(type) +
                       " animation of \"" + element->name() + "\": it has no " + missing);
  return false;
}

// Overwrites the start value set by the caller. FindParts must have succeeded first, because the
// parts are used here without a check.
void UIAnimation::ReadCurrent() {
  platform::Transform& transform = gameObject()->transform();
  switch (type) {
    case Type::PositionX:
      fromValue = rect_->anchoredPosition().x;
      break;
    case Type::PositionY:
      fromValue = rect_->anchoredPosition().y;
      break;
    case Type::ScaleX:
      fromValue = transform.localScale.x;
      break;
    case Type::ScaleY:
      fromValue = transform.localScale.y;
      break;
    case Type::RotationZ:
      fromValue = transform.localRotation;
      break;
    case Type::Width:
      fromValue = rect_->sizeDelta.x;
      break;
    case Type::Height:
      fromValue = rect_->sizeDelta.y;
      break;
    case Type::Color:
      fromColor = image_ ? image_->color : text_->color;
      break;
    case Type::Alpha:
      fromValue = group_->alpha;
      break;
  }
}

// Time past the end counts as the end, and a duration of 0 or less gives full progress instead of
// a division by zero. Halfway, at t = 0.15 of 0.3, p is 0.5: EaseIn gives 0.125 and EaseOut 0.875.
float UIAnimation::Progress(float t) const {
  const float p = duration <= 0 ? 1.0f : std::min(t, duration) / duration;
  switch (style) {
    case Style::Linear:
      return p;
    case Style::EaseIn:
      return p * p * p;
    case Style::EaseOut:
      return 1 - (1 - p) * (1 - p) * (1 - p);
    case Style::Custom:
      return animationCurve ? animationCurve(p) : p;
  }
  return p;
}

void UIAnimation::Apply(float t) {
  // A part removed while the animation runs ends its effect, not the game.
  const bool present = IsColor(type)         ? (image_ || text_)
                       : type == Type::Alpha ? static_cast<bool>(group_)
                                             : static_cast<bool>(rect_);
  if (!present) return;
  const float p = Progress(t);
  if (IsColor(type)) {
    const platform::Color color = Blend(fromColor, toColor, p);
    (image_ ? image_->color : text_->color) = color;
    return;
  }
  const float value = platform::Lerp(fromValue, toValue, p);
  platform::Transform& transform = gameObject()->transform();
  switch (type) {
    case Type::PositionX:
      // The other coordinate is read afresh on each step, so a PositionX and a PositionY animation
      // can run on one element together.
      rect_->SetAnchoredPosition({value, rect_->anchoredPosition().y});
      break;
    case Type::PositionY:
      rect_->SetAnchoredPosition({rect_->anchoredPosition().x, value});
      break;
    case Type::ScaleX:
      transform.localScale.x = value;
      break;
    case Type::ScaleY:
      transform.localScale.y = value;
      break;
    case Type::RotationZ:
      transform.localRotation = value;
      break;
    case Type::Width:
      rect_->sizeDelta.x = value;
      break;
    case Type::Height:
      rect_->sizeDelta.y = value;
      break;
    case Type::Alpha:
      group_->alpha = value;
      break;
    case Type::Color:
      break;
  }
}

// Starts from the beginning, also when already running. The order matters: parts are found before
// they are read, and the start value is read before anything is written. If a part is missing, it
// returns before touching a tween that is already running.
void UIAnimation::Play() {
  if (isDestroyed || !FindParts()) return;
  if (useCurrentFrom) ReadCurrent();
  // Written before any startDelay, so the element does not wait in its old look. With a duration
  // of 0 this already writes the end value.
  if (startOnFirstFrame) Apply(0);
  // Two tweens would write the same property in turn, so the old one goes before the new one is
  // made.
  if (auto running = tween_.lock()) running->Kill();
  isPlaying = false;
  // The engine's tween is the clock: it hands over the raw progress, this applies the style.
  platform::Ref<UIAnimation> self = this;
  platform::Tween& tween = platform::Tweens::Float(
      gameObject(), [] { return 0.0f; },
      [self](float raw) {
        // Steps that come before Begin or after Stop are dropped.
        if (!self || !self->isPlaying) return;
        self->elapsedTime = raw * self->duration;
        self->Apply(self->elapsedTime);
      },
      1, duration);
  // The tween has to stay linear, because Progress adds the easing and a second curve would
  // distort it. Raw progress 0.5 of a 0.3 duration must mean a time of 0.15.
  tween.SetEase(platform::Ease::Linear).OnComplete([self] {
    if (self) self->Finished();
  });
  if (startDelay > 0) {
    // Until the delay is over isPlaying stays false, so IsPlaying reports false for a waiting
    // animation.
    tween.SetDelay(startDelay).OnStart([self] {
      if (self) self->Begin();
    });
  } else {
    Begin();
  }
  tween_ = platform::Tweens::HandleOf(tween);
}

void UIAnimation::Begin() {
  isPlaying = true;
  elapsedTime = 0;
}

// Leaves the property at its present value and calls no listeners. The flag is cleared before the
// kill, so a completion arriving after that is ignored by Finished. A later Play starts over.
void UIAnimation::Stop() {
  isPlaying = false;
  if (auto running = tween_.lock()) running->Kill();
}

// A looping animation goes back to Play, with its startDelay again, and neither calls the
// listeners nor destroys itself.
void UIAnimation::Finished() {
  if (!isPlaying) return;
  isPlaying = false;
  if (loopType != LoopType::None) {
    if (loopType == LoopType::Reverse) {
      // Reading the current value would overwrite the swapped start. A run from 0 to 1 is followed
      // by one from 1 to 0, then 0 to 1 again.
      useCurrentFrom = false;
      std::swap(fromValue, toValue);
      std::swap(fromColor, toColor);
    }
    Play();
    return;
  }
  // Marked destroyed before the listeners run, so a listener asking for the same type on this
  // element gets a new animation and not this ending one.
  if (destroyOnFinish) Destroy();
  OnAnimationFinished();
}

// Ends the animation without calling listeners. Removing a group that it added also takes away the
// opacity it had set.
void UIAnimation::Destroy() {
  isDestroyed = true;
  if (auto running = tween_.lock()) running->Kill();
  if (canvasGroupAdded && group_) GameObject::Destroy(group_.get());
  GameObject::Destroy(this);
}

void UIAnimation::OnAnimationFinished() {
  // A listener may start the next step on this element; the list is walked as it was.
  const auto listeners = onAnimationFinished;
  for (const auto& listener : listeners) {
    if (listener) listener(gameObject());
  }
}

// ------------------------------------------------------------------ helpers

UIAnimation* UIAnimation::GetAnimation(GameObject* element, Type type) {
  // Destroyed animations can still be among the element's components, hence the flag check.
  if (!element) return nullptr;
  for (UIAnimation* animation : element->GetComponents<UIAnimation>()) {
    if (animation->type == type && !animation->isDestroyed) return animation;
  }
  return nullptr;
}

UIAnimation* UIAnimation::GetUIAnimation(GameObject* element, Type type) {
  if (!element) return nullptr;
  if (UIAnimation* found = GetAnimation(element, type)) return found;
  UIAnimation* added = element->AddComponent<UIAnimation>();
  added->type = type;
  return added;
}

// A reused animation keeps its style, loop type, delay, id and listeners from before; only the
// settings below are replaced. Its old tween also runs on until the caller calls Play.
UIAnimation* UIAnimation::CreateUIAnimation(GameObject* element, Type type, float duration,
                                            bool useCurrentFrom) {
  UIAnimation* animation = GetUIAnimation(element, type);
  if (!animation) return nullptr;
  animation->duration = duration;
  animation->useCurrentFrom = useCurrentFrom;
  animation->destroyOnFinish = true;
  return animation;
}

// Returns null for a null element, so the result needs a check where the element may be missing.
// With useCurrentFrom, Play replaces from.
UIAnimation* UIAnimation::CreateAnimation(Type type, GameObject* element, bool useCurrentFrom,
                                          float from, float to, float duration) {
  UIAnimation* animation = CreateUIAnimation(element, type, duration, useCurrentFrom);
  if (!animation) return nullptr;
  animation->fromValue = from;
  animation->toValue = to;
  return animation;
}

UIAnimation* UIAnimation::CreateColorAnimation(GameObject* element, bool useCurrentFrom,
                                               platform::Color from, platform::Color to,
                                               float duration) {
  UIAnimation* animation = CreateUIAnimation(element, Type::Color, duration, useCurrentFrom);
  if (!animation) return nullptr;
  animation->fromColor = from;
  animation->toColor = to;
  return animation;
}

// Each use defines both overloads, and Name has to be a Type member as well as a method. The short
// form passes 0 as a filler for from, which ReadCurrent replaces on Play. Color stands apart
// because its ends are colours, not numbers.
#define ORVEX_VALUE_HELPERS(Name)                                                             \
  UIAnimation* UIAnimation::Name(GameObject* element, float to, float duration) {             \
    return CreateAnimation(Type::Name, element, true, 0, to, duration);                       \
  }                                                                                           \
  UIAnimation* UIAnimation::Name(GameObject* element, float from, float to, float duration) { \
    return CreateAnimation(Type::Name, element, false, from, to, duration);                   \
  }
ORVEX_VALUE_HELPERS(PositionX)
ORVEX_VALUE_HELPERS(PositionY)
ORVEX_VALUE_HELPERS(ScaleX)
ORVEX_VALUE_HELPERS(ScaleY)
ORVEX_VALUE_HELPERS(RotationZ)
ORVEX_VALUE_HELPERS(Width)
ORVEX_VALUE_HELPERS(Height)
ORVEX_VALUE_HELPERS(Alpha)
#undef ORVEX_VALUE_HELPERS

UIAnimation* UIAnimation::Color(GameObject* graphic, platform::Color to, float duration) {
  return CreateColorAnimation(graphic, true, {}, to, duration);
}

UIAnimation* UIAnimation::Color(GameObject* graphic, platform::Color from, platform::Color to,
                                float duration) {
  return CreateColorAnimation(graphic, false, from, to, duration);
}

std::vector<UIAnimation*> UIAnimation::GetAnimationsById(GameObject* element, std::string_view id) {
  std::vector<UIAnimation*> found;
  if (!element) return found;
  for (UIAnimation* animation : element->GetComponents<UIAnimation>()) {
    if (!animation->isDestroyed && animation->id == id) found.push_back(animation);
  }
  return found;
}

// The matches are collected first, so starting one cannot disturb the walk. Destroyed animations
// are left out.
void UIAnimation::PlayAllById(GameObject* element, std::string_view id) {
  for (UIAnimation* animation : GetAnimationsById(element, id)) animation->Play();
}

void UIAnimation::StopAllById(GameObject* element, std::string_view id) {
  for (UIAnimation* animation : GetAnimationsById(element, id)) animation->Stop();
}

// Ends every type at once without calling listeners, and accepts null. Values already written to
// the element stay, apart from the opacity of a group that goes with its animation.
void UIAnimation::DestroyAllAnimations(GameObject* element) {
  if (!element) return;
  for (UIAnimation* animation : element->GetComponents<UIAnimation>()) {
    if (!animation->isDestroyed) animation->Destroy();
  }
}

}  // namespace Orvex

#pragma once
// UIAnimation: a single-value tween on an interface element. It moves one property (anchored
// position, local scale, z rotation, size, colour or opacity) from a start value to an end value
// over a duration, with an easing style and optional looping, on the engine's tween clock.
//
//   Orvex::UIAnimation::Alpha(panel, 0, 1, 0.3f)->Play();
//   auto* grow = Orvex::UIAnimation::ScaleX(card, 0, 1, 0.3f);
//   grow->onAnimationFinished.push_back([](platform::GameObject*) { ... });
//   grow->Play();
//
// The static helpers reuse the element's first live animation of the type (or add one) and return
// it configured but not started, destroying itself when it ends.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace Orvex {

class UIAnimation : public platform::Component {
 public:
  enum class Type {
    PositionX = 0,
    PositionY,
    ScaleX,
    ScaleY,
    RotationZ,
    Width,
    Height,
    Color,
    Alpha
  };
  enum class LoopType { None = 0, Repeat, Reverse };
  enum class Style { Linear = 0, EaseIn, EaseOut, Custom };

  std::string id;  // a group name for PlayAllById / StopAllById
  Type type = Type::PositionX;
  LoopType loopType = LoopType::None;
  Style style = Style::Linear;
  float duration = 0.3f;
  float startDelay = 0;
  bool startOnFirstFrame = false;  // apply the start value at once
  bool useCurrentFrom = false;     // read the start value from the element when starting
  bool playOnStart = false;
  std::function<float(float)> animationCurve;  // 0..1 to progress, for Style::Custom
  float elapsedTime = 0;
  float fromValue = 0, toValue = 1;
  platform::Color fromColor, toColor;
  bool isPlaying = false;
  bool destroyOnFinish = false;
  bool isDestroyed = false;
  bool canvasGroupAdded = false;  // the opacity group was added by this animation
  std::vector<std::function<void(platform::GameObject*)>> onAnimationFinished;

  void Play();
  void Stop();
  bool IsPlaying() const { return isPlaying; }
  // Calls every finished listener with the element.
  void OnAnimationFinished();

  // The eased progress for time t (0..1 unless a custom curve leaves it).
  float Progress(float t) const;

  static UIAnimation* PositionX(platform::GameObject* element, float to, float duration);
  static UIAnimation* PositionX(platform::GameObject* element, float from, float to,
                                float duration);
  static UIAnimation* PositionY(platform::GameObject* element, float to, float duration);
  static UIAnimation* PositionY(platform::GameObject* element, float from, float to,
                                float duration);
  static UIAnimation* ScaleX(platform::GameObject* element, float to, float duration);
  static UIAnimation* ScaleX(platform::GameObject* element, float from, float to, float duration);
  static UIAnimation* ScaleY(platform::GameObject* element, float to, float duration);
  static UIAnimation* ScaleY(platform::GameObject* element, float from, float to, float duration);
  static UIAnimation* RotationZ(platform::GameObject* element, float to, float duration);
  static UIAnimation* RotationZ(platform::GameObject* element, float from, float to,
                                float duration);
  static UIAnimation* Width(platform::GameObject* element, float to, float duration);
  static UIAnimation* Width(platform::GameObject* element, float from, float to, float duration);
  static UIAnimation* Height(platform::GameObject* element, float to, float duration);
  static UIAnimation* Height(platform::GameObject* element, float from, float to, float duration);
  static UIAnimation* Alpha(platform::GameObject* element, float to, float duration);
  static UIAnimation* Alpha(platform::GameObject* element, float from, float to, float duration);
  static UIAnimation* Color(platform::GameObject* graphic, platform::Color to, float duration);
  static UIAnimation* Color(platform::GameObject* graphic, platform::Color from, platform::Color to,
                            float duration);

  static UIAnimation* CreateAnimation(Type type, platform::GameObject* element, bool useCurrentFrom,
                                      float from, float to, float duration);
  static UIAnimation* CreateColorAnimation(platform::GameObject* element, bool useCurrentFrom,
                                           platform::Color from, platform::Color to,
                                           float duration);
  static UIAnimation* CreateUIAnimation(platform::GameObject* element, Type type, float duration,
                                        bool useCurrentFrom);
  // The first live animation of the type, or a new one.
  static UIAnimation* GetUIAnimation(platform::GameObject* element, Type type);

  static void PlayAllById(platform::GameObject* element, std::string_view id);
  static void StopAllById(platform::GameObject* element, std::string_view id);
  static std::vector<UIAnimation*> GetAnimationsById(platform::GameObject* element,
                                                     std::string_view id);
  // The first live animation of the type; null when there is none.
  static UIAnimation* GetAnimation(platform::GameObject* element, Type type);
  static void DestroyAllAnimations(platform::GameObject* element);

  static const char* TypeName(Type type);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // Finds the part the type animates; false (logged) when it is missing.
  bool FindParts();
  void ReadCurrent();
  void Apply(float t);
  void Begin();
  void Finished();
  void Destroy();

  platform::Ref<platform::RectTransform> rect_;
  platform::Ref<platform::Image> image_;
  platform::Ref<platform::Text> text_;
  platform::Ref<platform::CanvasGroup> group_;
  platform::TweenHandle tween_;
};

}  // namespace Orvex

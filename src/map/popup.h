#pragma once
// Popup: the component on every popup template of the game (not the framework's Orvex::Popup).
// Opened by a PopupOpener under the canvas object "Canvas"; Open() puts a dimming background
// ("PopupBackground") directly behind the popup and runs the opening animation; Close() runs the
// closing animation, fades the background out and removes both 0.5 s later.
//
// A popup with a UiAnimator plays its states "Open" and "Close". Without one, `animated` stands in
// for that animator: the popup grows from scale 0 to 1 when it opens and shrinks back when it
// closes; without either the popup shows at full size at once and closes without animation. A
// popup taller than its canvas leaves room for opens at the smaller scale that fits (FitScale).

#include <string>

#include "platform/component.h"
#include "platform/object.h"

class Popup : public platform::Component {
 public:
  static constexpr float kBackgroundFadeIn = 0.4f;
  static constexpr float kBackgroundFadeOut = 0.2f;
  static constexpr float kCloseDelay = 0.5f;  // from Close() to the removal of popup and background
  static constexpr float kOpenAnimation = 0.35f;
  static constexpr float kCloseAnimation = 0.25f;
  // Room kept free above and below a popup that must be made smaller to fit (its ribbon title and
  // close button stand out of its rectangle).
  static constexpr float kFitMargin = 40;

  platform::Color backgroundColor{0, 0, 0, 0.6f};    // colour of the dimming background
  platform::Ref<platform::GameObject> m_background;  // the background while the popup is open
  bool animated = true;  // the template has the opening and closing animations

  // Adds the dimming background and starts the opening animation.
  void Open();
  // Closes with the closing animation; a second call does nothing.
  void Close();
  // Closes at once, without animation or fade.
  void CloseNoAnimation();
  // The scale the popup opens at: 1, or smaller when its canvas is too short for it (the popups
  // are made for a 9:16 screen; a desktop window may be as wide as 3:4).
  float FitScale() const;

  // "Open" while the popup is open, "Close" once it is closing, empty before it opened.
  const std::string& animatorState() const { return animatorState_; }
  bool closing() const { return closing_; }

 private:
  std::string animatorState_;
  bool closing_ = false;
};

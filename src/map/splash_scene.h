#pragma once
// SplashScene: the splash screen's touch-to-start, which runs the scene fade set on its own object.

#include "platform/component.h"

class SplashScene : public platform::Component {
 public:
  void TouchStartClick();
};

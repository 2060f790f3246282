#pragma once
// SafeArea: fits its panel's rectangle to the screen's safe area (clear of cut-outs and system
// bars) when it is created. A bottom panel keeps its lower edge on the screen's. Nothing changes
// while the safe area stays the one applied last.

#include "platform/component.h"
#include "platform/input.h"

namespace Orvex {

class SafeArea : public platform::Component {
 public:
  bool isBottomPanel = false;

  // Fits the panel to this safe area on a screen of this size; false when it was already fitted.
  bool Apply(platform::ScreenRect safe, int screenWidth, int screenHeight);

 protected:
  void Awake() override;

 private:
  platform::ScreenRect lastSafeArea_{-1, -1, -1, -1};
};

}  // namespace Orvex

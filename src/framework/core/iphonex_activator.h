#pragma once
// iPhoneXActivator: marks objects meant for phones with a screen notch. No device this game runs on
// is detected as one, so deviceIsIphoneX stays false. The first instance's test flag holds for the
// whole run and is copied into later ones.
//   Orvex::iPhoneXActivator: removes its object right after taking the flag (it holds the notch's
//   top margin for such devices).
//   ::iPhoneXActivator: hides its object when it starts and keeps it across scene changes.

#include "platform/component.h"

namespace Orvex {

class iPhoneXActivator : public platform::Component {
 public:
  static constexpr float kTopMargin = 60;  // pixels
  static bool deviceIsIphoneX() { return false; }
  // The flag the run took from its first instance (true until one existed).
  static bool RunTestFlag();
  // Forgets the run's flag (tests).
  static void ResetRun();

  bool test = true;

 protected:
  void Awake() override;
};

}  // namespace Orvex

class iPhoneXActivator : public platform::Component {
 public:
  static bool deviceIsIphoneX() { return false; }
  bool test = true;

 protected:
  void Awake() override;
  void Start() override;
};

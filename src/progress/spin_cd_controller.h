#pragma once
// SpinCDController: the map's lucky spin button ("Spin_Button"). While the next free turn is ahead
// it shows the waiting picture and the countdown under it; once it is due, the ready picture, no
// label, and a gentle rocking that invites a tap.

#include <string>

#include "platform/clock.h"
#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object.h"
#include "platform/sprite.h"

class SpinCDController : public platform::Component {
 public:
  static constexpr float kRockDegrees = 8;
  static constexpr float kRockSpeed = 3;  // radians of the rocking per second

  platform::Ref<platform::Text> NextFreeTurnTimerText;
  platform::Ref<platform::Image> image;  // the button's picture
  platform::Sprite spinReadySprite, spinNotReadySprite;
  bool isFreeTurnEnabled = true;

  void SetNextFreeTime();
  bool isFreeTurnAvailable() const { return isFreeTurnAvailable_; }
  bool rocking() const { return rocking_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  bool isFreeTurnAvailable_ = false;
  bool rocking_ = false;
  float rockTime_ = 0;
  platform::WallTime nextFreeTurnTime_{};
};

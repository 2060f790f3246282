#pragma once
// AdButton: a rewarded-video button that is only there while a video is ready. Every 0.2 s it
// shows its children exactly when AdvertisementManager::IsRewardedVideoReady() (it stays active
// itself, so it keeps checking).

#include "platform/component.h"

namespace Orvex {

class AdButton : public platform::Component {
 public:
  static constexpr float kCheckSeconds = 0.2f;

 protected:
  void Start() override;

 private:
  platform::Sequence Follow();
};

}  // namespace Orvex

#pragma once
// NoAdsButton: hides its object once adverts are off (checked at start and every 2 s).

#include "platform/component.h"

namespace Orvex {

class NoAdsButton : public platform::Component {
 public:
  static constexpr float kCheckSeconds = 2.0f;

 protected:
  void Start() override;

 private:
  platform::Sequence Watch();
};

}  // namespace Orvex

#pragma once
// AspectController: holds the screen's aspect (height / width, to 2 decimals) taken when it is
// created, for the map's scrolling content. One per run: a second one removes itself.

#include "platform/component.h"

namespace Orvex {

class AspectController : public platform::Component {
 public:
  static AspectController* instance();
  static float Aspect(int screenWidth, int screenHeight);

  float aspect = 0;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Orvex

#pragma once
// TestController: shows its object at start exactly when the build is a development build.

#include "platform/component.h"

class TestController : public platform::Component {
 protected:
  void Start() override;
};

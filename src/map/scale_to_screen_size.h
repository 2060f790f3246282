#pragma once
// ScaleToScreenSize: at start, scales the object's sprite so it covers the whole screen seen by the
// main camera; it may overflow on one axis. Needs a SpriteRenderer with a picture.

#include "platform/component.h"

class ScaleToScreenSize : public platform::Component {
 protected:
  void Start() override;
};

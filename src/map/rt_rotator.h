#pragma once
// RT_Rotator: turns its rectangle by speed degrees every frame (a fixed amount per frame, not per
// second), about the axis facing the viewer.

#include "platform/component.h"
#include "platform/fwd.h"

class RT_Rotator : public platform::Component {
 public:
  float speed = 2;
  platform::Ref<platform::RectTransform> rect;  // empty: the object's own

 protected:
  void Awake() override;
  void Update() override;
};

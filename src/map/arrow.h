#pragma once
// Arrow: holds its rectangle at x 0 and the anchored y it had at start, whatever moves it.

#include "platform/component.h"
#include "platform/fwd.h"

class Arrow : public platform::Component {
 public:
  platform::Ref<platform::RectTransform> rect;  // empty: the object's own
  float anchoredPositionY = 0;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};

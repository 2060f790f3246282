#pragma once
// UI_Player: a friend's avatar on the map: two frames (marco0 plain, marco1 the friend's frame),
// the picture and the picture shown while none is loaded (guestSprite).

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/sprite.h"

class UI_Player : public platform::Component {
 public:
  platform::Ref<platform::GameObject> marco0;
  platform::Ref<platform::GameObject> marco1;
  platform::Ref<platform::Image> image;
  platform::Sprite guestSprite;
};

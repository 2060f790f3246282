#pragma once
// RandomBackground: when created, shows a uniformly random entry of backgroundsSprites (on its
// Image or SpriteRenderer). An empty list leaves the picture as it is.

#include <vector>

#include "platform/component.h"
#include "platform/sprite.h"

class RandomBackground : public platform::Component {
 public:
  std::vector<platform::Sprite> backgroundsSprites;

 protected:
  void Awake() override;
};

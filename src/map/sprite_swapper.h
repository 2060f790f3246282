#pragma once
// SpriteSwapper: flips the image on its object between an "enabled" and a "disabled" picture
// (the sound and music switches). Not swapped shows the enabled picture.

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/sprite.h"

class SpriteSwapper : public platform::Component {
 public:
  platform::Sprite enabledSprite;
  platform::Sprite disabledSprite;

  void SwapSprite();
  // True while the enabled picture is shown.
  bool IsEnabled() const { return !m_swapped; }
  bool swapped() const { return m_swapped; }

 protected:
  void Awake() override;

 private:
  bool m_swapped = false;
  platform::Ref<platform::Image> m_image;
};

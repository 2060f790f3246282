/*
 * Each call flips the flag before choosing the picture, so two calls restore the first.
 */
#include "map/sprite_swapper.h"

#include "platform/ui.h"

void SpriteSwapper::Awake() {
  m_image = gameObject()->GetComponent<platform::Image>();
}

void SpriteSwapper::SwapSprite() {
  m_swapped = !m_swapped;
  if (auto* image = m_image.get()) image->sprite = m_swapped ? disabledSprite : enabledSprite;
}

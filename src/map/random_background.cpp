/*
 * Draws one sprite in Awake and gives the same one to the object's Image and to its
 * SpriteRenderer, whichever of them exist.
 */
#include "map/random_background.h"

#include "platform/random.h"
#include "platform/ui.h"

void RandomBackground::Awake() {
  if (backgroundsSprites.empty()) return;
  const int pick = platform::Random::Range(0, static_cast<int>(backgroundsSprites.size()));
  const platform::Sprite& sprite = backgroundsSprites[static_cast<size_t>(pick)];
  if (auto* image = GetComponent<platform::Image>()) image->sprite = sprite;
  if (auto* renderer = GetComponent<platform::SpriteRenderer>()) renderer->sprite = sprite;
}

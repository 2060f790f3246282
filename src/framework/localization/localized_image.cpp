/*
 * Swaps an image's sprite for the current language's art, and goes back to the base art where
 * there is none.
 */
#include "framework/localization/localized_image.h"

#include "framework/localization/localization_manager.h"
#include "platform/game_object.h"
#include "platform/resources.h"
#include "platform/ui.h"

namespace Orvex {

platform::Sprite LocalizedImage::ArtFor(const platform::Sprite& sprite,
                                        const std::string& language) {
  // An empty language means no table is ready, so no suffix is tried.
  if (!sprite.valid() || language.empty()) return sprite;
  // "Sprites/Popups/completed" with "es" becomes "Sprites/Popups/completed_es".
  std::string own = sprite.path() + "_" + language;
  if (platform::Resources::SpriteFile(own)) return own;
  return sprite;
}

void LocalizedImage::Refresh() {
  platform::Image* image = GetComponent<platform::Image>();
  if (!image || !sprite.valid()) return;
  // Before the table is ready the language is not known yet: the base art shows meanwhile.
  image->sprite = ArtFor(sprite, LocalizationManager::CurrentLanguage());
}

LocalizedImage& LocalizedImage::Set(platform::Image& image, platform::Sprite sprite) {
  LocalizedImage* localized = image.GetComponent<LocalizedImage>();
  // An existing component is reused, so setting new art replaces the old instead of leaving two
  // components competing for one image.
  if (!localized) localized = image.gameObject()->AddComponent<LocalizedImage>();
  localized->sprite = std::move(sprite);
  localized->Refresh();
  return *localized;
}

}  // namespace Orvex

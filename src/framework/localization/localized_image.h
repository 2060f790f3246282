#pragma once
// Orvex::LocalizedImage: keeps an image showing artwork with words lettered into it in the
// language texts are shown in. A language's art is "<sprite>_<language>" ("Sprites/Popups/
// completed_es") when assets/ has it; the base art serves every other language. Like a localized
// label it follows the table becoming ready and every language switch.
//
//   Orvex::LocalizedImage::Set(*image, "Sprites/Popups/completed");

#include <string>

#include "framework/localization/localized_component.h"
#include "platform/sprite.h"

namespace platform {
class Image;
}

namespace Orvex {

class LocalizedImage : public LocalizedComponent {
 public:
  platform::Sprite sprite;  // the base language's art

  // Puts the art on the image's object and shows it in the current language now.
  static LocalizedImage& Set(platform::Image& image, platform::Sprite sprite);
  // The art of sprite for language ("es"): its own when there is one, else sprite.
  static platform::Sprite ArtFor(const platform::Sprite& sprite, const std::string& language);

  void Refresh() override;
};

}  // namespace Orvex

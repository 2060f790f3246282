#pragma once
// Pictures that are not files of the data folder (downloaded profile pictures): the bytes of a
// PNG or JPEG kept in memory under a path of their own ("picture:7"), which a Sprite names like
// any resource path. The SDL drawer decodes them; the headless backend only needs the path.
// Main thread only.

#include <optional>
#include <string>

#include "platform/sprite.h"

namespace platform {

class Pictures {
 public:
  // A sprite showing the whole picture; nothing (and error) when bytes are no PNG or JPEG.
  static std::optional<Sprite> Add(std::string bytes, std::string& error);
  // The bytes of a picture path, or null for any other path.
  static const std::string* Bytes(const std::string& path);
  // Forgets a picture (a sprite naming it no longer draws).
  static void Remove(const std::string& path);
  static size_t Count();
};

}  // namespace platform

#pragma once
// Resource paths to what they name: templates built in code ("Prefabs/Cookies/blue",
// "WinPopup"), and files under the read-only data folder: text ("Levels/12" is assets/Levels/12 or
// assets/Levels/12.json), sprites (assets/<path>.svg or .png) and sounds (assets/<path>.wav/.ogg).
// The template registry is process-wide: the app registers its templates once at start.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/fwd.h"
#include "platform/math.h"

namespace platform {

class Resources {
 public:
  // Builds the template's content into root (already named after the template).
  using Builder = std::function<void(GameObject& root)>;

  // rootName defaults to the last segment of path ("Prefabs/Cookies/blue" -> "blue").
  static void RegisterTemplate(const std::string& path, Builder build, std::string rootName = "");
  static bool HasTemplate(const std::string& path);
  static std::vector<std::string> TemplatePaths();
  static void ClearTemplates();

  // A new copy named "<rootName>(Clone)", under parent; Awake/OnEnable run after the whole copy is
  // built. nullptr, with a logged error, for an unknown path.
  static GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);
  static GameObject* Instantiate(const std::string& path, GameObject* parent, Vec3 worldPosition);

  static std::optional<std::string> LoadText(const std::string& path);
  static std::optional<std::filesystem::path> SpriteFile(const std::string& path);
  static std::optional<std::filesystem::path> AudioFile(const std::string& path);
};

}  // namespace platform

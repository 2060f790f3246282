/*
 * Turns resource names into scene objects or files. Templates are builder functions in a
 * process-wide table, and instantiating one runs its builder on a new root while the world's
 * lifecycle is held. File lookups try a fixed list of suffixes under the read-only data folder,
 * and the first regular file wins.
 */
#include "platform/resources.h"

#include <algorithm>
#include <unordered_map>

#include "platform/app.h"
#include "platform/atomic_file.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/paths.h"

namespace platform {
namespace {

struct Template {
  Resources::Builder build;
  std::string rootName;
  std::string cloneName;  // what a copy is called once built
};

// Looked up for every piece and effect made: hashed, not ordered.
std::unordered_map<std::string, Template>& Registry() {
  static std::unordered_map<std::string, Template> registry;
  return registry;
}

std::optional<std::filesystem::path> FirstExisting(const std::string& path,
                                                   std::initializer_list<const char*> suffixes) {
  // Resource paths are relative names; anything that climbs out of assets/ is refused.
  if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos)
    return std::nullopt;
  const auto base = Paths::ReadOnlyDataPath() / path;
  std::error_code error;
  for (const char* suffix : suffixes) {
    // The suffix is appended, not put in place of an extension: "Levels/1.5" becomes
    // "Levels/1.5.json".
    std::filesystem::path candidate = base.string() + suffix;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return std::nullopt;
}

}  // namespace

// Registering a path again replaces its template; copies already made are unaffected.
void Resources::RegisterTemplate(const std::string& path, Builder build, std::string rootName) {
  if (rootName.empty()) {
    const size_t slash = path.rfind('/');
    rootName = slash == std::string::npos ? path : path.substr(slash + 1);
  }
  // Built before rootName is moved from on the next line.
  std::string cloneName = rootName + "(Clone)";
  Registry()[path] = Template{std::move(build), std::move(rootName), std::move(cloneName)};
}

bool Resources::HasTemplate(const std::string& path) {
  return Registry().count(path) > 0;
}

std::vector<std::string> Resources::TemplatePaths() {
  std::vector<std::string> paths;
  for (const auto& [path, unused] : Registry()) paths.push_back(path);
  // The hash table has no useful order; sorting makes the list repeatable.
  std::sort(paths.begin(), paths.end());
  return paths;
}

void Resources::ClearTemplates() {
  Registry().clear();
}

// Needs a current app. The builder must not register or clear templates, because found is used
// again after it returns.
GameObject* Resources::Instantiate(const std::string& path, GameObject* parent) {
  auto found = Registry().find(path);
  if (found == Registry().end()) {
    Log::Error("no template registered for resource path \"" + path + "\"");
    return nullptr;
  }
  World& world = App::Current().world();
  world.HoldLifecycle();
  GameObject* root = world.CreateObject(found->second.rootName, parent);
  found->second.build(*root);
  // The builder sees the root under its plain name; the rename comes before the release, so Awake
  // already sees the clone name.
  root->SetName(found->second.cloneName);
  world.ReleaseLifecycle(root);
  return root;
}

GameObject* Resources::Instantiate(const std::string& path, GameObject* parent,
                                   Vec3 worldPosition) {
  GameObject* root = Instantiate(path, parent);
  // Set after the copy is released, so Awake and OnEnable may run before the root is at
  // worldPosition.
  if (root) root->transform().SetPosition(worldPosition);
  return root;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
  // The exact name comes first: "Levels/12" is preferred to "Levels/12.json".
  auto file = FirstExisting(path, {"", ".json", ".txt"});
  if (!file) return std::nullopt;
  return ReadFile(*file);
}

std::optional<std::filesystem::path> Resources::SpriteFile(const std::string& path) {
  // When both forms exist, the .svg is used.
  return FirstExisting(path, {".svg", ".png"});
}

std::optional<std::filesystem::path> Resources::AudioFile(const std::string& path) {
  return FirstExisting(path, {".wav", ".ogg"});
}

}  // namespace platform

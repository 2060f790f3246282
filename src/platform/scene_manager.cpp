/*
 * Maps scene names to builders and changes scenes in two steps: LoadScene only notes the name, and
 * ProcessPendingLoad later destroys the old scene, builds the new one and activates its roots.
 */
#include "platform/scene_manager.h"

#include <map>

#include "platform/app.h"
#include "platform/log.h"

namespace platform {
namespace {
std::map<std::string, SceneManager::Builder>& Scenes() {
  static std::map<std::string, SceneManager::Builder> scenes;
  return scenes;
}
}  // namespace

void SceneManager::Register(const std::string& name, Builder build) {
  Scenes()[name] = std::move(build);
}

bool SceneManager::IsRegistered(const std::string& name) {
  return Scenes().count(name) > 0;
}

std::vector<std::string> SceneManager::RegisteredNames() {
  std::vector<std::string> names;
  for (const auto& [name, build] : Scenes()) names.push_back(name);
  return names;
}

// A later request replaces one still waiting; an unknown name leaves it in place.
bool SceneManager::LoadScene(const std::string& name) {
  if (!IsRegistered(name)) {
    Log::Error("no scene named \"" + name + "\"");
    return false;
  }
  App::Current().scenes().pending_ = name;
  return true;
}

std::string SceneManager::ActiveScene() {
  return App::HasCurrent() ? App::Current().scenes().active_ : std::string();
}

void SceneManager::ProcessPendingLoad() {
  if (!pending_) return;
  const std::string name = *pending_;
  // Cleared before the builder runs, so a scene it asks for stays pending for the next call.
  pending_.reset();
  World& world = App::Current().world();
  world.DestroySceneObjects();
  active_ = name;
  world.HoldLifecycle();
  // Counts the roots still listed after the destruction. With 2 of those and 5 after the build,
  // indexes 2 to 4 are activated below.
  const size_t before = world.roots().size();
  Scenes()[name]();
  // Release once, then activate each new root in creation order.
  auto roots = world.roots();
  world.ReleaseLifecycle(nullptr);
  for (size_t i = 0; i < roots.size(); ++i) {
    if (i < before) continue;
    world.ReleaseLifecycle(roots[i].get());
  }
  Log::Debug("scene \"" + name + "\" loaded");
}

}  // namespace platform

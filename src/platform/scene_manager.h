#pragma once
// Scenes registered by name and loaded by name. A load is carried out at the end of the frame:
// every root object not kept across scenes is destroyed, then the scene's builder creates the new
// objects (their Awake/OnEnable run once the whole scene is built).

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class SceneManager {
 public:
  using Builder = std::function<void()>;

  static void Register(const std::string& name, Builder build);
  static bool IsRegistered(const std::string& name);
  // Every registered scene, in name order.
  static std::vector<std::string> RegisteredNames();
  // Deferred to the end of the frame; false (and a logged error) for an unknown scene.
  static bool LoadScene(const std::string& name);
  static std::string ActiveScene();

  // Called by App at the end of a frame.
  void ProcessPendingLoad();
  bool HasPendingLoad() const { return pending_.has_value(); }

 private:
  friend class App;
  std::optional<std::string> pending_;
  std::string active_;
};

}  // namespace platform

#pragma once
// Builds a board headless from a level fixture through the real play scene and start sequence.

#include <memory>
#include <string>

#include "app/scenes/play_scene.h"
#include "board/board.h"
#include "board/configure.h"
#include "board/level_loader.h"
#include "board/node.h"
#include "platform/engine_prefs.h"
#include "platform/game_object.h"
#include "platform/headless/headless_app.h"

inline std::string FixturePath(const std::string& name) {
  return std::string(SUGARFALL_TEST_FIXTURES) + "/levels/" + name + ".json";
}

class BoardHarness {
 public:
  explicit BoardHarness(uint64_t seed = 1) : app_(std::make_unique<platform::HeadlessApp>(seed)) {
    RegisterPlayScene();
    platform::EnginePrefs::SetInt("sound_on", 1);
    configure_ = platform::GameObject::Create("Configure")->AddComponent<Configure>();
    loader_ = platform::GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
  }

  // Loads the fixture (or, for a number, the game's level) and opens the play scene; the board
  // is built in the first frame.
  bool LoadFixture(const std::string& name, int number = 1) {
    const bool loaded = loader_->LoadLevelFile(FixturePath(name), number);
    OpenScene();
    return loaded;
  }
  bool LoadLevel(int number) {
    loader_->level = number;
    const bool loaded = loader_->LoadLevel(false);
    OpenScene();
    return loaded;
  }
  void OpenScene() {
    app_->LoadScene(kPlaySceneName);
    app_->Step();
  }
  bool RunUntilPlayable(double seconds = 10) {
    return app_->RunUntil(
        [&] { return board() && board()->state == GAME_STATE::WAITING_USER_SWAP; }, seconds);
  }

  platform::HeadlessApp& app() { return *app_; }
  LevelLoader* loader() const { return loader_; }
  Configure* configure() const { return configure_; }
  Board* board() const {
    platform::GameObject* object = platform::GameObject::Find("Board");
    return object ? object->GetComponent<Board>() : nullptr;
  }
  Node* node(int i, int j) const { return board()->GetNode(i, j); }

 private:
  std::unique_ptr<platform::HeadlessApp> app_;
  Configure* configure_ = nullptr;
  LevelLoader* loader_ = nullptr;
};

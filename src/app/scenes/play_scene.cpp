#include "app/scenes/play_scene.h"

#include "board/audio_manager.h"
#include "board/board.h"
#include "board/board_templates.h"
#include "board/configure.h"
#include "board/level_loader.h"
#include "map/popup_opener.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/scene_manager.h"
#include "platform/ui.h"
#include "progress/game_data.h"

using platform::GameObject;

namespace {

// Half the visible height in world units: a 9-column board with its borders fits the width of a
// 9:16 screen, with room for the top bar and the booster bar.
constexpr float kCameraSize = 8.0f;

template <typename T>
void EnsureSingleton(const char* name) {
  if (T::instance()) return;
  GameObject::Create(name)->AddComponent<T>();
}

PopupOpener* AddOpener(GameObject& board, const char* name, const char* popupTemplate) {
  auto* opener = GameObject::Create(name, &board)->AddComponent<PopupOpener>();
  opener->popupTemplate = popupTemplate;
  return opener;
}

void BuildPlayScene() {
  EnsureSingleton<Configure>("Configure");
  EnsureSingleton<LevelLoader>("LevelLoader");
  EnsureSingleton<AudioManager>("AudioManager");
  EnsureSingleton<GameData>("GameData");

  auto* camera = GameObject::Create("Main Camera")->AddComponent<platform::Camera>();
  camera->orthographicSize = kCameraSize;
  camera->transform().localPosition = {0, 0, -10};
  GameObject::Create("Canvas")->AddComponent<platform::Canvas>();

  GameObject* object = GameObject::Create("Board");
  Board* board = object->AddComponent<Board>();
  board->targetPopup = AddOpener(*object, "TargetPopupOpener", "TargetPopup");
  board->plus5MovesPopup = AddOpener(*object, "Plus5MovesPopupOpener", "Plus5MovesPopup");
}

}  // namespace

void RegisterPlayScene() {
  RegisterBoardTemplates();
  platform::SceneManager::Register(kPlaySceneName, BuildPlayScene);
}

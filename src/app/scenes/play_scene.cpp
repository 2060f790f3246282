/*
 * Assembles the play scene in one pass and registers that builder under the scene's name. The
 * run-long singletons come first, then the camera, the canvas and the background. The board object
 * follows with its popup openers, because the HUD is built from both the canvas and the board.
 * Connecting the level end comes after the HUD. The pieces meet through the Board component:
 * openers are stored in its fields, and the HUD receives it by reference.
 */
#include "app/scenes/play_scene.h"

#include <optional>

#include "app/scenes/framework_managers.h"

#include "app/play_hud.h"
#include "app/play_templates.h"
#include "board/audio_manager.h"
#include "board/board.h"
#include "board/configure.h"
#include "board/level_loader.h"
#include "board/screen/board_templates.h"
#include "board/screen/help.h"
#include "board/screen/play_camera.h"
#include "framework/analytics/analytic_behaviour.h"
#include "framework/core/adjust_board_to_screen.h"
#include "map/banner_strip.h"
#include "map/popup_opener.h"
#include "map/scale_to_screen_size.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/scene_manager.h"
#include "platform/sprite.h"
#include "platform/ui.h"
#include "progress/analytics_events.h"
#include "progress/game_data.h"
#include "progress/initial_player_prefs.h"

using platform::GameObject;

namespace {

// Half the visible height in world units: a 9-column board with its borders fits the width of a
// 9:16 screen, with room for the top bar and the booster bar.
constexpr float kCameraSize = 8.0f;
constexpr const char* kBackgroundSprite = "Sprites/Startup/background";

// Looks for a live instance first, so entering the scene again reuses the one kept from an earlier
// scene instead of adding a rival copy. T needs a static instance() and must be a component.
template <typename T>
void EnsureSingleton(const char* name) {
  if (T::instance()) return;
  GameObject::Create(name)->AddComponent<T>();
}

// Each opener gets its own child object under the board, so it shares the board's lifetime. Only
// the template's name is stored here; no popup is created yet.
PopupOpener* AddOpener(GameObject& board, const char* name, const char* popupTemplate) {
  auto* opener = GameObject::Create(name, &board)->AddComponent<PopupOpener>();
  opener->popupTemplate = popupTemplate;
  return opener;
}

void BuildPlayScene() {
  EnsureFrameworkManagers();
  EnsureSingleton<Configure>("Configure");
  EnsureSingleton<LevelLoader>("LevelLoader");
  EnsureSingleton<AudioManager>("AudioManager");
  EnsureSingleton<GameData>("GameData");
  InitialPlayerPrefs::Apply();

  auto* camera = GameObject::Create("Main Camera")->AddComponent<platform::Camera>();
  camera->SetOrthographicSize(kCameraSize);
  camera->transform().localPosition = {0, 0, -10};
  // PlayCamera gets the same half height as the camera above; change both through kCameraSize or
  // they disagree about the view.
  camera->gameObject()->AddComponent<PlayCamera>()->halfHeight = kCameraSize;
  // Widens the view when a board would not fit between the bars of the safe area.
  camera->gameObject()->AddComponent<Orvex::AdjustBoardToScreen>()->boardSize =
      []() -> std::optional<Orvex::AdjustBoardToScreen::BoardSize> {
    // The loader is looked up on each call rather than captured, so the size follows whichever
    // level is loaded at that moment. With no loader or no level data the answer is empty instead
    // of a 0 x 0 board.
    const LevelLoader* loader = LevelLoader::instance();
    if (!loader || !loader->HasLevelData()) return std::nullopt;
    return Orvex::AdjustBoardToScreen::BoardSize{loader->column, loader->row};
  };
  GameObject* canvas = GameObject::Create("Canvas");
  // Like the camera, the HUD keeps its 9 x 16 room on a wide window and widens instead.
  canvas->AddComponent<platform::Canvas>()->keepReferenceHeight = true;

  // The picture behind the board, covering the screen whatever its shape.
  GameObject* background = GameObject::Create("Background");
  auto* picture = background->AddComponent<platform::SpriteRenderer>();
  picture->sprite = platform::Sprite(kBackgroundSprite);
  // A half height of 8 shows 16 units, and a 9:16 screen then sees 9 units across, so this size
  // matches that view exactly. Nine cells of 0.96 units take 8.64 of the 9.
  picture->size = {9, 16};
  picture->sortingOrder = -100;
  background->AddComponent<ScaleToScreenSize>();

  GameObject* object = GameObject::Create("Board");
  // The screen reports itself before the board reports its level.
  object->AddComponent<Orvex::AnalyticBehaviour>()->screenName = analytics_events::kScreenPlay;
  Board* board = object->AddComponent<Board>();
  board->targetPopup = AddOpener(*object, "TargetPopupOpener", "TargetPopup");
  board->plus5MovesPopup = AddOpener(*object, "Plus5MovesPopupOpener", "Plus5MovesPopup");
  board->completedPopup = AddOpener(*object, "CompletedPopupOpener", "CompletedPopup");
  board->winPopup = AddOpener(*object, "WinPopupOpener", "WinPopup");
  board->losePopup = AddOpener(*object, "LosePopupOpener", "LosePopup");
  board->noMatchesPopup = AddOpener(*object, "NoMatchesPopupOpener", "NoMatchesdPopup");
  board->amazingPopup = AddOpener(*object, "AmazingPopupOpener", "AmazingPopup");
  board->excellentPopup = AddOpener(*object, "ExcellentPopupOpener", "ExcellentPopup");
  board->greatPopup = AddOpener(*object, "GreatPopupOpener", "GreatPopup");
  board->skipLevelPopup = AddOpener(*object, "SkipLevelPopupOpener", "SkipLevelPopup");
  // Two templates serve the out-of-moves offer: this one is the plain offer, the next the variant
  // with a video.
  board->addMovesPopup = AddOpener(*object, "AddMovesPopupOpener", "OutOfMovesPopup");
  board->addMovesVideoPopup = AddOpener(*object, "AddMovesVideoPopupOpener", "OutOfMovesPopup2");
  BuildPlayHud(*canvas, *board);
  // The search must follow BuildPlayHud, which fills the canvas. Without a bar of this name no
  // BannerStrip is added and the scene still builds.
  if (platform::Transform* bar = canvas->transform().Find("BoosterBar")) {
    canvas->AddComponent<BannerStrip>()->Lift(
        bar->gameObject().GetComponent<platform::RectTransform>());
  }
  board->ConnectLevelEnd();
  GameObject::Create("Help")->AddComponent<Help>();
}

}  // namespace

// Only the builder function is handed over here; no scene object is created. The templates are
// registered alongside it so that their names are known before the scene is built.
void RegisterPlayScene() {
  RegisterBoardTemplates();
  RegisterPlayTemplates();
  platform::SceneManager::Register(kPlaySceneName, BuildPlayScene);
}

#pragma once
// Helpers of the map tests: a headless app with the map's scenes, progress seeded before the map
// starts, and the objects of the map scene.

#include <initializer_list>
#include <utility>

#include "app/scenes/game_scenes.h"
#include "app/scenes/map_scene.h"
#include "board/configure.h"
#include "board/level_loader.h"
#include "map/map_scene.h"
#include "map/map_scroll_view.h"
#include "map/popup_opener.h"
#include "map/ui_level.h"
#include "map/ui_level_popup.h"
#include "platform/game_object.h"
#include "platform/headless/headless_app.h"
#include "platform/scene_manager.h"
#include "platform/ui.h"
#include "progress/game_data.h"

namespace map_test {

// Stars per level: {level, stars}.
using Stars = std::initializer_list<std::pair<int, int>>;

class MapFixture {
 public:
  explicit MapFixture(uint64_t seed = 21) : app(seed) {
    RegisterGameScenes();  // every scene and template of the game, as the game has them
    // The play scene of these tests only marks its arrival.
    platform::SceneManager::Register("Play", [] { platform::GameObject::Create("PlayMarker"); });
    MapScene::isFirstLaunch = false;
  }

  // The record and settings the map will find: opened level and stars per level.
  void Seed(int openedLevel, Stars stars = {}, int coins = 250) {
    if (!GameData::instance()) platform::GameObject::Create("GameData")->AddComponent<GameData>();
    if (!Configure::instance())
      platform::GameObject::Create("Configure")->AddComponent<Configure>();
    if (!LevelLoader::instance()) {
      platform::GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    }
    GameData* data = GameData::instance();
    data->openedLevel = openedLevel;
    data->playerCoin = coins;
    for (const auto& [level, star] : stars) data->SaveLevelStatistics(level, 1000 * star, star);
    data->Save();
  }

  // Opens the popup of a level from the map, as a level button does.
  UILevelPopup* OpenLevel(int level) {
    LevelLoader::instance()->level = level;
    LevelLoader::instance()->LoadLevel(false);
    platform::GameObject* popup = Map()->levelPopup->OpenPopup();
    app.Advance(0.5);
    return popup ? popup->GetComponent<UILevelPopup>() : nullptr;
  }

  void OpenMap() {
    app.LoadScene(kMapSceneName);
    app.Step(2);
  }

  // A finger drag between canvas points, one move per frame.
  void DragCanvas(platform::Vec2 from, platform::Vec2 to, int moves = 6) {
    using platform::InputEvent;
    app.backend().Queue({InputEvent::Kind::Down, app.CanvasToScreen(from)});
    for (int i = 1; i <= moves; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(moves);
      app.backend().Queue({InputEvent::Kind::Move, app.CanvasToScreen(from + (to - from) * t)});
    }
    app.backend().Queue({InputEvent::Kind::Up, app.CanvasToScreen(to)});
    app.FlushInput();
  }

  static platform::GameObject* Levels() {
    return platform::GameObject::Find("Canvas/Map/Content/Levels");
  }
  static UILevel* Level(int n) {
    auto* child = Levels()->transform().GetChild(n);
    return child ? child->gameObject().GetComponent<UILevel>() : nullptr;
  }
  static MapScene* Map() { return MapScene::instance(); }
  static MapScrollView* Scroll() {
    return platform::GameObject::Find("Canvas/Map")->GetComponent<MapScrollView>();
  }
  static float ContentY() {
    return platform::GameObject::Find("Canvas/Map/Content")->transform().localPosition.y;
  }
  static platform::GameObject* LevelPopup() {
    return platform::GameObject::Find(MapScene::kLevelPopupName);
  }
  static std::string Label(const char* path) {
    auto* object = platform::GameObject::Find(path);
    if (!object) return "<missing " + std::string(path) + ">";
    return object->GetComponent<platform::Text>()->text;
  }

  platform::HeadlessApp app;
};

}  // namespace map_test

#pragma once
// The shops' tests play on the map scene of the game (the play scene only marks its arrival).

#include "app/scenes/game_scenes.h"
#include "app/scenes/map_scene.h"
#include "board/configure.h"
#include "map/map_scene.h"
#include "platform/headless/headless_app.h"
#include "platform/scene_manager.h"
#include "support/purchase_fixture.h"

namespace purchase_test {

class ShopSceneFixture : public PurchaseFixture {
 protected:
  void OpenMapScene() {
    RegisterGameScenes();
    platform::SceneManager::Register("Play", [] { platform::GameObject::Create("PlayMarker"); });
    MapScene::isFirstLaunch = false;
    if (!Configure::instance()) {
      platform::GameObject::Create("Configure")->AddComponent<Configure>();
    }
    app_->LoadScene(kMapSceneName);
    app_->Step(2);
  }
};

}  // namespace purchase_test

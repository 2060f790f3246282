// What levels cost in lives, played through the map and the real play scene: a level left without
// a win costs one life (lost, quit from the pause popup, or the game closed in it), a won level
// nothing, and with no lives Play opens the lives popup instead of the level.

#include <gtest/gtest.h>

#include "app/scenes/play_scene.h"
#include "board/board.h"
#include "map/popup_opener.h"
#include "map_test_support.h"
#include "platform/engine_prefs.h"
#include "progress/lifes_add_counter2.h"

using namespace platform;
using map_test::MapFixture;

namespace {

class LevelLives : public ::testing::Test, public MapFixture {
 protected:
  void SetUp() override {
    RegisterPlayScene();
    Seed(3);
    OpenMap();
  }
  int Lives() const { return LIFESAddCounter2::Shared().Lifes; }
  Board* board() const {
    GameObject* object = GameObject::Find("Board");
    return object ? object->GetComponent<Board>() : nullptr;
  }
  // Level 1 from its popup's Play button, until the board waits for the player.
  bool PlayFromTheMap() {
    LevelLoader::instance()->level = 1;
    LevelLoader::instance()->LoadLevel(false);
    Map()->levelPopup->OpenPopup();
    app.Advance(0.5);
    if (!app.TapUI(GameObject::Find("Canvas/LevelPopup(Clone)/Play"))) return false;
    return app.RunUntil(
        [this] { return board() && board()->state == GAME_STATE::WAITING_USER_SWAP; }, 20);
  }
  bool Press(const char* path) {
    GameObject* object = GameObject::Find(path);
    if (!object || !app.TapUI(object)) return false;
    app.Advance(0.2);
    return true;
  }
  // A new run of the game: the lives as the store keeps them, then the map.
  void LoadMapAsTheNextStartWould() {
    EnginePrefs::Save();
    LIFESAddCounter2::Shared() = LivesState{};
    OpenMap();
  }
  bool BackOnTheMap() {
    return app.RunUntil([] { return SceneManager::ActiveScene() == kMapSceneName; }, 5) &&
           (app.Step(2), true);
  }
};

TEST_F(LevelLives, QuittingAStartedLevelCostsALife) {
  ASSERT_EQ(Lives(), 5);
  ASSERT_TRUE(PlayFromTheMap());
  app.PressKey(KeyCode::Escape);  // pause
  app.Advance(0.5);
  ASSERT_TRUE(Press("Canvas/InLevelSettingsPopup(Clone)/Map"));
  ASSERT_TRUE(BackOnTheMap());
  EXPECT_EQ(Lives(), 4);
  EXPECT_EQ(Label("Canvas/TopBar/Lives/Count"), "4");
  OpenMap();  // another visit of the map charges nothing more
  EXPECT_EQ(Lives(), 4);
}

TEST_F(LevelLives, ALostLevelCostsALifeAndAWonOneNothing) {
  ASSERT_TRUE(PlayFromTheMap());
  board()->moveLeft = 0;
  board()->hooks.winOrLose();  // the last move's end of turn, targets not reached
  ASSERT_TRUE(app.RunUntil([] { return GameObject::Find("LosePopup(Clone)") != nullptr; }, 5));
  app.Advance(1);
  ASSERT_TRUE(Press("Canvas/LosePopup(Clone)/Map"));
  ASSERT_TRUE(BackOnTheMap());
  EXPECT_EQ(Lives(), 4);

  ASSERT_TRUE(PlayFromTheMap());
  for (int k = 1; k <= 4; ++k) board()->SetTargetLeft(k, 0);
  board()->moveLeft = 0;
  board()->hooks.winOrLose();
  ASSERT_TRUE(app.RunUntil([] { return GameObject::Find("WinPopup(Clone)") != nullptr; }, 5));
  LoadMapAsTheNextStartWould();
  EXPECT_EQ(Lives(), 4);
}

TEST_F(LevelLives, ClosingTheGameInALevelCostsTheLifeAtTheNextStart) {
  ASSERT_TRUE(PlayFromTheMap());
  LoadMapAsTheNextStartWould();
  EXPECT_EQ(Lives(), 4);
}

TEST_F(LevelLives, WithoutLivesPlayOpensTheLivesPopupInsteadOfTheLevel) {
  LIFESAddCounter2::instance()->counter().SpendLife(5);
  ASSERT_EQ(Lives(), 0);
  LevelLoader::instance()->level = 1;
  LevelLoader::instance()->LoadLevel(false);
  Map()->levelPopup->OpenPopup();
  app.Advance(0.5);
  ASSERT_TRUE(app.TapUI(GameObject::Find("Canvas/LevelPopup(Clone)/Play")));
  app.Advance(1.5);
  EXPECT_EQ(SceneManager::ActiveScene(), kMapSceneName);
  EXPECT_EQ(LevelPopup(), nullptr);
  ASSERT_NE(GameObject::Find(MapScene::kLifePopupName), nullptr);
  EXPECT_EQ(Label("Canvas/LifePopup(Clone)/LifeRemain"), "Life: 0/5");
}

TEST_F(LevelLives, RefillWithoutEnoughGemsKeepsTheMapAndClosesThePopup) {
  LIFESAddCounter2::instance()->counter().SpendLife(2);
  GameData::instance()->SavePlayerCoin(0);
  Map()->LifeButtonClick();
  app.Advance(0.5);
  ASSERT_TRUE(Press("Canvas/LifePopup(Clone)/Refill"));
  app.Advance(0.6);
  EXPECT_EQ(GameObject::Find(MapScene::kLifePopupName), nullptr);
  EXPECT_NE(GameObject::Find("Canvas/TopBar"), nullptr) << "the map's own bar stays";
  EXPECT_NE(GameObject::Find("Canvas/Settings"), nullptr);
  EXPECT_EQ(Lives(), 3);
  EXPECT_NE(GameObject::Find("Canvas/ShopPopupMap(Clone)"), nullptr) << "the Gems shop opens";
}

}  // namespace

/*
 * Plays real levels and checks the pause popup opened over them. The popup takes the board's input
 * away while it is open and gives it back when it closes, and it can also leave for the map or ask
 * the map to open the same level again. PlayLevel brings a board to the point where it waits for
 * the player; the tests then tap a button or press the back key, advance time and look at the
 * result. What they read back is the board's state, the active scene and the autoPopup value that
 * a level leaves for the map.
 */
#include <gtest/gtest.h>

#include "app/scenes/play_scene.h"
#include "board/board.h"
#include "map/animated_button.h"
#include "map/background_music.h"
#include "map/scene_transition.h"
#include "map/ui_settings.h"
#include "map/ui_settings_popup.h"
#include "map_test_support.h"

using namespace platform;
using map_test::MapFixture;

namespace {

class InLevelSettings : public ::testing::Test, public MapFixture {
 protected:
  // The real play scene of level, waiting for the player.
  Board* PlayLevel(int level) {
    // Comes before LoadScene below, which asks for the play scene by its name.
    RegisterPlayScene();
    Seed(level);
    // LoadLevel takes no level number, it loads the one set here, so the number has to be set
    // first.
    LevelLoader::instance()->level = level;
    EXPECT_TRUE(LevelLoader::instance()->LoadLevel(false));
    app.LoadScene("Play");
    Board* board = GameObject::Find("Board")->GetComponent<Board>();
    // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
    // value; the board is returned even if the wait runs out.
    EXPECT_TRUE(
        app.RunUntil([board] { return board->state == GAME_STATE::WAITING_USER_SWAP; }, 20));
    return board;
  }
  // The play screen's settings button: the button of its UISettings.
  static GameObject* SettingsButton() {
    auto* settings = GameObject::Find("Canvas")->GetComponentInChildren<UISettings>();
    if (!settings) return nullptr;
    auto* button = settings->gameObject()->GetComponentInChildren<AnimatedButton>();
    return button ? button->gameObject() : nullptr;
  }
  // Null when no pause popup exists, which is how the tests tell an open popup from a closed one.
  static GameObject* SettingsPopup() {
    return GameObject::Find("Canvas/InLevelSettingsPopup(Clone)");
  }
};

TEST_F(InLevelSettings, SettingsButtonPausesTheBoardAndResumeGivesItBack) {
  Board* board = PlayLevel(1);
  ASSERT_TRUE(app.TapUI(SettingsButton()));
  app.Advance(0.5);
  ASSERT_NE(SettingsPopup(), nullptr);
  EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP) << "the board takes no input meanwhile";

  ASSERT_TRUE(app.TapUI(GameObject::Find("Canvas/InLevelSettingsPopup(Clone)/Resume")));
  app.Advance(0.7);
  EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
  EXPECT_EQ(SettingsPopup(), nullptr);
}

TEST_F(InLevelSettings, SettingsButtonDoesNothingWhileThePiecesMove) {
  Board* board = PlayLevel(1);
  // The state is set by hand to stand for moving pieces. It has to be the same at the end, so the
  // refused tap may neither pause the board nor hand it back to the player.
  board->state = GAME_STATE::DESTROYING_ITEMS;
  app.TapUI(SettingsButton());
  app.Advance(0.5);
  EXPECT_EQ(SettingsPopup(), nullptr);
  EXPECT_EQ(board->state, GAME_STATE::DESTROYING_ITEMS);
}

TEST_F(InLevelSettings, BackKeyPausesTheLevelAndClosesThePauseAgain) {
  Board* board = PlayLevel(1);
  app.PressKey(KeyCode::Escape);
  app.Advance(0.5);
  ASSERT_NE(SettingsPopup(), nullptr);
  EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP);
  // On the map the same key asks the game to quit, so in a level the pause has to take the key
  // first.
  EXPECT_FALSE(app.app().quitRequested());

  app.PressKey(KeyCode::Escape);
  app.Advance(0.7);
  EXPECT_EQ(SettingsPopup(), nullptr);
  EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP) << "the board takes input again";
}

TEST_F(InLevelSettings, MapLeavesTheLevelForTheMap) {
  PlayLevel(2);
  app.TapUI(SettingsButton());
  app.Advance(0.5);
  AnimatedButton* map =
      GameObject::Find("Canvas/InLevelSettingsPopup(Clone)/Map")->GetComponent<AnimatedButton>();
  app.TapUI(map->gameObject());
  app.Advance(0.2);
  EXPECT_FALSE(map->interactable) << "no second press";
  app.Advance(1.0);
  EXPECT_EQ(SceneManager::ActiveScene(), kMapSceneName);
  EXPECT_EQ(Configure::instance()->autoPopup, 0);
  // The map opens a requested level half a second after it starts, so this further second would
  // show a popup opened by mistake.
  app.Advance(1.0);
  EXPECT_EQ(LevelPopup(), nullptr);
}

TEST_F(InLevelSettings, ReplayReturnsToTheMapWhichReopensTheLevel) {
  PlayLevel(3);
  app.TapUI(SettingsButton());
  app.Advance(0.5);
  app.TapUI(GameObject::Find("Canvas/InLevelSettingsPopup(Clone)/Replay"));
  app.Advance(0.2);
  // Replay leaves the level number here before the scene changes. The map uses it up when it opens
  // the popup, hence the 0 at the end.
  EXPECT_EQ(Configure::instance()->autoPopup, 3);
  app.Advance(1.0);
  EXPECT_EQ(SceneManager::ActiveScene(), kMapSceneName);
  app.Advance(0.7);
  ASSERT_NE(LevelPopup(), nullptr);
  EXPECT_EQ(Label("Canvas/LevelPopup(Clone)/Title"), "Level 3");
  EXPECT_EQ(Configure::instance()->autoPopup, 0);
}

TEST_F(InLevelSettings, ReplayOfLevelTwelveReopensLevelTwelve) {
  Seed(12);
  OpenMap();
  LevelLoader::instance()->level = 12;
  // A popup built by hand on the map, without a play scene: the level comes from the loader and
  // the way out is the fade wired to toMap.
  auto* popup = GameObject::Create("Settings")->AddComponent<UISettingsPopup>();
  auto* fade = popup->gameObject()->AddComponent<SceneTransition>();
  fade->scene = kMapSceneName;
  fade->duration = 0.4f;
  popup->toMap = fade;
  popup->Replay(nullptr);
  // Leaves room for the 0.4 fade and then the half second the new map waits before it opens the
  // popup, 0.9 together.
  app.Advance(1.2);
  ASSERT_NE(LevelPopup(), nullptr);
  EXPECT_EQ(Label("Canvas/LevelPopup(Clone)/Title"), "Level 12");
}

TEST_F(InLevelSettings, CloseGivesTheBoardBackItsInput) {
  Board* board = PlayLevel(1);
  board->PauseForPopup();
  // This popup is never told about the board, so closing it has to find the paused board by
  // itself.
  GameObject::Create("Popup")->AddComponent<UISettingsPopup>()->CloseButtonClick();
  EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
}

TEST_F(InLevelSettings, EachSceneHasItsOwnMusic) {
  Seed(2);
  OpenMap();
  ASSERT_NE(BackgroundMusic::Instance(), nullptr);
  EXPECT_EQ(BackgroundMusic::Instance()->source()->clip.path, "Music/map");
  PlayLevel(2);
  EXPECT_EQ(BackgroundMusic::Instance()->source()->clip.path, "Music/play");
  // One music object may remain after the change of scene, otherwise two clips could play
  // together.
  EXPECT_EQ(GameObject::FindAll("BackgroundMusic").size(), 1u);
}

}  // namespace

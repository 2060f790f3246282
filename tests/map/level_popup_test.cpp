/*
 * Opens the level popup over a seeded map and checks what it shows and what its buttons do. The
 * usual order is to seed the progress, open the map, set stocks or unlock levels, and open the
 * popup last, because it reads these values as it opens. The state is shared through singletons:
 * GameData holds the stock of boosters, Configure the boosters chosen for the next level, and
 * LevelLoader the level itself. The tests therefore check these objects as well as the texts and
 * marks on screen.
 */
#include "map/ui_level_popup.h"

#include <gtest/gtest.h>

#include "app/map_templates.h"
#include "map/animated_button.h"
#include "map/popup_opener.h"
#include "map_test_support.h"
#include "platform/resources.h"

using namespace platform;
using map_test::MapFixture;

namespace {

class LevelPopupTest : public ::testing::Test, public MapFixture {
 protected:
  // False for a missing object as well as for a hidden one.
  static bool Active(const Ref<GameObject>& object) { return object && object->activeSelf(); }
  // Sets how many of each start booster the player owns. Call it before OpenLevel, since the popup
  // fills in its counts when it opens.
  void SetStocks(int fiveMoves, int rainbow, int bomb) {
    GameData* data = GameData::instance();
    data->SaveBeginFiveMoves(fiveMoves);
    data->SaveBeginRainbow(rainbow);
    data->SaveBeginBombBreaker(bomb);
  }
};

TEST_F(LevelPopupTest, ShowsTitleStarsCakeAndTarget) {
  // Levels up to 9 are open and level 3 has two stars, so the third star must stay hidden.
  Seed(9, {{3, 2}});
  OpenMap();
  UILevelPopup* popup = OpenLevel(3);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->levelText->text, "Level 3");
  EXPECT_TRUE(popup->star1->gameObject()->activeSelf());
  EXPECT_TRUE(popup->star2->gameObject()->activeSelf());
  EXPECT_FALSE(popup->star3->gameObject()->activeSelf());
  // The expected picture follows the loaded level file. A cake number below 1 falls back to the
  // first cake, so 0 and 1 both give "Cakes/cake_1_4".
  const int cake = LevelLoader::instance()->cake;
  EXPECT_EQ(popup->cake->sprite.path(),
            cake < 1 ? "Cakes/cake_1_4" : "Cakes/cake_" + std::to_string(cake) + "_4");
  // Level 3 is a score level: its text says how many points it asks for.
  const LevelLoader& loader = *LevelLoader::instance();
  ASSERT_EQ(loader.TargetType(1), TARGET_TYPE::SCORE);
  EXPECT_EQ(popup->targetText->text,
            loader.targetText + "\nScore " + std::to_string(loader.TargetAmount(1)));
  // With an empty text the comparison above would still pass on the score line alone.
  EXPECT_FALSE(loader.targetText.empty());
}

TEST_F(LevelPopupTest, LevelWithoutAScoreGoalShowsItsTextAlone) {
  Seed(9);
  OpenMap();
  UILevelPopup* popup = OpenLevel(2);
  ASSERT_NE(popup, nullptr);
  // Guards the level data: if level 2 ever got a score goal, the check below would no longer test
  // a level without one.
  ASSERT_EQ(LevelLoader::instance()->ScoreGoal(), 0);
  EXPECT_EQ(popup->targetText->text, LevelLoader::instance()->targetText);
}

TEST_F(LevelPopupTest, CakeFallsBackToTheFirstCake) {
  EXPECT_EQ(UILevelPopup::CakeSprite(0), "Cakes/cake_1_4");
  EXPECT_EQ(UILevelPopup::CakeSprite(-3), "Cakes/cake_1_4");
  EXPECT_EQ(UILevelPopup::CakeSprite(7), "Cakes/cake_7_4");
}

TEST_F(LevelPopupTest, OpeningClearsTheBoostersChosenBefore) {
  Seed(9);
  OpenMap();
  // Stands for choices left over from a level played before; they are set after the map opens, so
  // it is the popup that clears them.
  Configure::instance()->beginFiveMoves = true;
  Configure::instance()->beginRainbow = true;
  Configure::instance()->beginBombBreaker = true;
  OpenLevel(2);
  EXPECT_FALSE(Configure::instance()->beginFiveMoves);
  EXPECT_FALSE(Configure::instance()->beginRainbow);
  EXPECT_FALSE(Configure::instance()->beginBombBreaker);
}

TEST_F(LevelPopupTest, LockedBoosterShowsTheLevelThatUnlocksItAndIgnoresClicks) {
  Seed(9);
  OpenMap();
  // All three are in stock, so only the lock can make a booster unavailable here.
  SetStocks(2, 2, 2);
  // The popup's level 5 is what counts, not the opened level 9. Booster 1 unlocks at 4 and is
  // available; booster 2 unlocks at 7 and stays locked, though 7 is already open on the map;
  // booster 3 needs 10.
  Configure::instance()->beginFiveMovesLevel = 4;
  Configure::instance()->beginRainbowLevel = 7;
  Configure::instance()->beginBombBreakerLevel = 10;
  UILevelPopup* popup = OpenLevel(5);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->avaialbe1);
  EXPECT_FALSE(popup->avaialbe2);
  EXPECT_FALSE(popup->avaialbe3);
  EXPECT_TRUE(Active(popup->locked2));
  EXPECT_EQ(popup->lockedText2->text, "Require\nLevel 7");
  // The stock is 2, but a locked booster reads 0, and the badge around the number is hidden as
  // well.
  EXPECT_EQ(popup->number2->text, "0");
  EXPECT_FALSE(popup->number2->gameObject()->parent()->activeSelf());
  EXPECT_FALSE(Active(popup->add2));
  EXPECT_FALSE(Active(popup->tick2));
  EXPECT_FALSE(Active(popup->booster2));
  EXPECT_FALSE(Active(popup->locked1));
  EXPECT_TRUE(Active(popup->booster1));

  const size_t sounds = app.Sounds().size();
  // Calls the handler directly, so the refusal has to be in the handler and not just in a disabled
  // button. Comparing the number of sounds catches any sound, whatever its name.
  popup->BeginBoosterClick(2);
  app.Step();
  EXPECT_FALSE(Configure::instance()->beginRainbow);
  EXPECT_FALSE(Active(popup->tick2));
  EXPECT_EQ(app.Sounds().size(), sounds) << "not even the click sound";
}

TEST_F(LevelPopupTest, BoosterWithStockTogglesItsSelection) {
  Seed(12);
  OpenMap();
  SetStocks(2, 0, 1);
  UILevelPopup* popup = OpenLevel(10);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->number1->text, "2");
  EXPECT_FALSE(Active(popup->add1));
  EXPECT_FALSE(Active(popup->tick1));

  // The booster is chosen with a real tap and given up again further down by calling the handler,
  // so both ways in are used.
  ASSERT_TRUE(app.TapUI(GameObject::Find("Canvas/LevelPopup(Clone)/Booster1")));
  app.Advance(0.2);
  EXPECT_TRUE(Configure::instance()->beginFiveMoves);
  EXPECT_TRUE(Active(popup->tick1));
  EXPECT_FALSE(popup->number1->gameObject()->activeSelf());
  EXPECT_FALSE(popup->number1->gameObject()->parent()->activeSelf()) << "no empty count badge";

  popup->BeginBoosterClick(1);
  EXPECT_FALSE(Configure::instance()->beginFiveMoves);
  EXPECT_FALSE(Active(popup->tick1));
  EXPECT_TRUE(popup->number1->gameObject()->activeSelf());
  EXPECT_TRUE(popup->number1->gameObject()->parent()->activeSelf());
  EXPECT_EQ(GameData::instance()->GetBeginFiveMoves(), 2) << "spent only when the level starts";
}

TEST_F(LevelPopupTest, BoosterWithoutStockShowsTheAddMarkAndOpensItsPurchasePopup) {
  // A bare popup takes the place of the purchase popup. The array counts from 0, so index 1
  // belongs to booster 2.
  Resources::RegisterTemplate(map_templates::kBeginBoosterPopup[1], [](GameObject& root) {
    root.AddComponent<RectTransform>()->sizeDelta = {500, 500};
  });
  Seed(12);
  OpenMap();
  SetStocks(1, 0, 1);
  UILevelPopup* popup = OpenLevel(10);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->number2->text, "0");
  EXPECT_TRUE(Active(popup->add2));
  popup->BeginBoosterClick(2);
  app.Step();
  EXPECT_NE(GameObject::Find("BeginBooster2Popup(Clone)"), nullptr);
  EXPECT_FALSE(Configure::instance()->beginRainbow);
  // Takes the bare popup out again, because templates are registered through a shared static call
  // and not per test.
  Resources::RegisterTemplate(map_templates::kBeginBoosterPopup[1], {});
}

TEST_F(LevelPopupTest, PlayFadesToThePlaySceneOnce) {
  Seed(4);
  OpenMap();
  UILevelPopup* popup = OpenLevel(4);
  ASSERT_NE(popup, nullptr);
  AnimatedButton* play =
      GameObject::Find("Canvas/LevelPopup(Clone)/Play")->GetComponent<AnimatedButton>();
  ASSERT_TRUE(app.TapUI(play->gameObject()));
  // Looks into the middle of the fade: the button is already off, but the scene has not changed
  // yet.
  app.Advance(0.2);
  EXPECT_FALSE(play->interactable) << "a second tap cannot start a second fade";
  EXPECT_NE(GameObject::Find("TransitionCanvas"), nullptr);
  app.Advance(0.6);
  EXPECT_EQ(SceneManager::ActiveScene(), "Play");
  EXPECT_NE(GameObject::Find("PlayMarker"), nullptr);
  // The play scene gets no level number of its own from this fade; the number has to survive in
  // the loader.
  EXPECT_EQ(LevelLoader::instance()->level, 4);
}

TEST_F(LevelPopupTest, LevelThatCannotBeLoadedSaysSoAndCannotBePlayed) {
  Seed(60);
  OpenMap();
  UILevelPopup* popup = OpenLevel(157);  // no such level file
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->levelText->text, "Level 157");
  EXPECT_EQ(popup->targetText->text, UILevelPopup::kLoadFailedText);
  EXPECT_FALSE(popup->levelLoaded());
  // Skips the button and calls its handler, which has to refuse by itself when no level was
  // loaded. The wait below is longer than the 0.8 in which a normal start reaches the play scene.
  popup->PlayButtonClick(popup->playButton.get());
  app.Advance(1.5);
  EXPECT_EQ(SceneManager::ActiveScene(), kMapSceneName);
}

TEST_F(LevelPopupTest, OpeningTwiceMakesTwoCopiesNamedAlike) {
  Seed(3);
  OpenMap();
  LevelLoader::instance()->level = 1;
  LevelLoader::instance()->LoadLevel(false);
  // The opener does not stop a second copy. Code that must open just one popup has to check for
  // itself, as a click on a map level does.
  Map()->levelPopup->OpenPopup();
  Map()->levelPopup->OpenPopup();
  app.Step();
  EXPECT_EQ(GameObject::FindAll(MapScene::kLevelPopupName).size(), 2u);
}

}  // namespace

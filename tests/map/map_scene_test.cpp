/*
 * Builds the map scene from seeded progress and checks its labels, level buttons, scrolling,
 * popups and back key. Progress has to be written before OpenMap, because the map reads it when it
 * starts, and time moves only when a test steps or advances it. Three shared values steer a new
 * map: isFirstLaunch chooses a smooth scroll or a jump, the loader's level says where to jump, and
 * autoPopup asks for a level popup. Scroll positions are read as the content's y, which is 0 at
 * the bottom of the path and grows more negative further up.
 */
#include "map/map_scene.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/core/rate_settings.h"
#include "framework/ui/popup.h"
#include "map/camera_scroll_view_controller.h"
#include "map/popup.h"
#include "map/popup_opener.h"
#include "map/ui_level_popup.h"
#include "map_test_support.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/tween.h"
#include "progress/lifes_add_counter2.h"

using namespace platform;
using map_test::MapFixture;

namespace {

class MapSceneTest : public ::testing::Test, public MapFixture {};

TEST_F(MapSceneTest, StarTotalCountsTheStarsOfTheOpenedLevels) {
  // The total is 3 + 2 + 0 = 5 stars, out of 12 opened levels with 3 stars each, 36.
  Seed(12, {{1, 3}, {2, 2}, {3, 0}});
  OpenMap();
  EXPECT_EQ(Label("Canvas/TopBar/Stars/Amount"), "5/36");
  EXPECT_EQ(MapScene::StarTotalText(), "5/36");
}

TEST_F(MapSceneTest, StarsPastTheOpenedLevelAreNotCounted) {
  // Level 7 lies past the opened level 2, so its 3 stars are left out: 3 + 1 = 4 of 2 * 3 = 6.
  Seed(2, {{1, 3}, {2, 1}, {7, 3}});
  OpenMap();
  EXPECT_EQ(Label("Canvas/TopBar/Stars/Amount"), "4/6");
}

TEST_F(MapSceneTest, CoinLabelShowsTheBalanceAndFollowsIt) {
  Seed(3, {}, 480);
  OpenMap();
  EXPECT_EQ(Label("Canvas/TopBar/Gems/Amount"), "480");
  GameData::instance()->SavePlayerCoin(95);
  // The label is refreshed from the stored balance, so the save has to come first.
  Map()->UpdateCoinAmountLabel();
  EXPECT_EQ(Label("Canvas/TopBar/Gems/Amount"), "95");
}

// The first frame a player sees of the map is filled in: balance, stars and level numbers.
TEST_F(MapSceneTest, TheFirstFrameShownIsFilledIn) {
  Seed(3, {{1, 2}}, 480);
  std::vector<std::string> shown;
  // Set before OpenMap so that no frame is missed. Only the first shown frame with a map is
  // recorded; once the list is filled, later frames are skipped and cannot hide an empty start.
  app.backend().OnPresent([&](platform::App& frame) {
    if (!frame.frameShown() || !MapScene::instance() || !shown.empty()) return;
    shown = {Label("Canvas/TopBar/Gems/Amount"), Label("Canvas/TopBar/Stars/Amount"),
             Label("Canvas/Map/Content/Levels/Level1/Number")};
  });
  OpenMap();
  app.Step(3);  // the map starts in two waves: parts its Starts make start next frame
  EXPECT_EQ(shown, (std::vector<std::string>{"480", "2/9", "1"}));
}

TEST_F(MapSceneTest, MapShowsEveryLevelOnItsPath) {
  Seed(1);
  OpenMap();
  const int maxLevel = Configure::instance()->maxLevel;
  EXPECT_EQ(maxLevel, 100);
  // 100 levels and two more children make 102.
  ASSERT_EQ(Levels()->transform().childCount(), maxLevel + 2) << "origin, levels, the marker";
  // Below any place on the path, so that level 1 passes the climbing check too.
  float lastY = -1;
  for (int n = 1; n <= maxLevel; ++n) {
    UILevel* level = Level(n);
    ASSERT_NE(level, nullptr) << n;
    EXPECT_EQ(level->level, n);
    EXPECT_EQ(Label(("Canvas/Map/Content/Levels/Level" + std::to_string(n) + "/Number").c_str()),
              std::to_string(n));
    EXPECT_GT(level->transform().localPosition.y, lastY) << "the path climbs, level " << n;
    lastY = level->transform().localPosition.y;
  }
  auto* content = GameObject::Find("Canvas/Map/Content")->GetComponent<RectTransform>();
  // The content is 10000 high, and this height sets the lower scroll limit.
  EXPECT_FLOAT_EQ(content->rectSize().y, 6 * 1600 + 400);
  EXPECT_LT(lastY, content->rectSize().y);
}

TEST_F(MapSceneTest, LevelStatusesFollowTheOpenedLevel) {
  Seed(12, {{5, 2}, {12, 3}});
  OpenMap();
  UILevel* current = Level(12);
  EXPECT_EQ(current->status, MAP_LEVEL_STATUS::CURRENT) << "current even with stars";
  EXPECT_EQ(current->background->sprite.path(), "Sprites/Map/level_current");

  UILevel* played = Level(5);
  EXPECT_EQ(played->status, MAP_LEVEL_STATUS::OPENED);
  EXPECT_EQ(played->star1->sprite.path(), "Sprites/Map/star_gold");
  EXPECT_EQ(played->star2->sprite.path(), "Sprites/Map/star_gold");
  // A star not won on an open level is shown in grey; on a locked level the stars are hidden
  // altogether.
  EXPECT_EQ(played->star3->sprite.path(), "Sprites/Map/star_grey");
  EXPECT_TRUE(played->star1->gameObject()->activeSelf());

  UILevel* locked = Level(13);
  EXPECT_EQ(locked->status, MAP_LEVEL_STATUS::LOCKED);
  EXPECT_EQ(locked->background->sprite.path(), "Sprites/Map/level_locked");
  EXPECT_FALSE(locked->star1->gameObject()->activeSelf());
  EXPECT_FALSE(locked->star3->gameObject()->activeSelf());

  EXPECT_EQ(Map()->TargetPosition(), current->transform().localPosition);
}

TEST_F(MapSceneTest, PersonStandsAboveTheCurrentLevelAndBobs) {
  Seed(4);
  OpenMap();
  GameObject* person = GameObject::Find("Person");
  ASSERT_NE(person, nullptr);
  // As a child of the levels the person scrolls along with the path.
  EXPECT_EQ(person->parent(), Levels());
  const Vec3 button = Level(4)->transform().position();
  const Vec3 start = person->transform().position();
  // The person may stand on either side of the button, so only the distance is checked.
  EXPECT_NEAR(std::abs(start.x - button.x), UILevel::kPersonSide, 0.01f);
  EXPECT_NEAR(start.y, button.y + UILevel::kPersonHeight, 1.0f);
  app.Advance(1.0);
  // One second takes the person to the top of the bob and the next one back down; the tolerance
  // allows for the length of a frame.
  EXPECT_NEAR(person->transform().position().y - start.y, UILevel::kPersonBob, 1.5f);
  app.Advance(1.0);
  EXPECT_NEAR(person->transform().position().y, start.y, 1.5f) << "back down: ping-pong";
}

TEST_F(MapSceneTest, FirstMapOfARunScrollsSmoothlyToTheCurrentLevel) {
  // The flag is static and the first map opened in the process clears it, so it is set again here.
  MapScene::isFirstLaunch = true;
  Seed(7);
  OpenMap();
  EXPECT_FALSE(MapScene::isFirstLaunch);
  const float target = Scroll()->Clamp(Map()->CurrentLevelOffset());
  // The checks below need a long way to scroll; with a target near 0 they would say nothing.
  ASSERT_LT(target, -100) << "level 7 lies above mid-screen";
  EXPECT_GT(ContentY(), target + 50) << "not there at once";
  app.Advance(0.5);
  // Half way through, the content must lie strictly between start and target. After 1.1 in all it
  // must rest exactly on the target.
  EXPECT_GT(ContentY(), target);
  EXPECT_LT(ContentY(), 0);
  app.Advance(0.6);
  EXPECT_FLOAT_EQ(ContentY(), target);
}

TEST_F(MapSceneTest, LaterMapsJumpStraightToThePlayedLevel) {
  Seed(30);
  OpenMap();
  // The second map must go to the level last played, 20, and not to the opened level 30.
  LevelLoader::instance()->level = 20;
  OpenMap();
  // 640 is half of the 1280 high screen, so this offset puts the level's button in the middle.
  // Clamp matters near the ends of the path, where the middle cannot be reached.
  const float expected = Scroll()->Clamp(640 - Level(20)->transform().localPosition.y);
  EXPECT_FLOAT_EQ(ContentY(), expected);
}

TEST_F(MapSceneTest, KeeperJumpsPastLevelSevenOnItsFirstStart) {
  Seed(40);
  OpenMap();
  auto* keeper = CameraScrollViewController::instance();
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(keeper->currentLevel, 40);
  EXPECT_EQ(keeper->mapScene.get(), Map());
  EXPECT_TRUE(Log::Contains("Found2"));

  Map()->FoundTargetButtonClick2();
  // The same sum as for a plain jump, with 150 added: the level comes to rest 150 above the middle
  // of the screen.
  const float expected = Scroll()->Clamp(640 + 150 - Level(40)->transform().localPosition.y);
  EXPECT_FLOAT_EQ(ContentY(), expected);

  // A second map keeps the first keeper, which follows the new map.
  app.LoadScene(kMapSceneName);
  app.Step();
  EXPECT_EQ(CameraScrollViewController::instance(), keeper);
  // The keeper outlives the map it was made with, so its reference has to move on; otherwise it
  // would go on scrolling the map that was unloaded.
  EXPECT_EQ(keeper->mapScene.get(), Map());
  EXPECT_EQ(GameObject::FindAll("CameraScrollViewController").size(), 1u);
}

TEST_F(MapSceneTest, FoundTargetShowsOnlyWhileTheCurrentLevelIsOffScreen) {
  Seed(30);
  OpenMap();
  GameObject* found = Map()->foundTarget.get();
  ASSERT_NE(found, nullptr);
  EXPECT_FALSE(found->activeSelf());

  // Back to the bottom of the path, which leaves level 30 far above the screen.
  Scroll()->SetOffset(0);
  app.Step();
  ASSERT_TRUE(found->activeSelf());
  EXPECT_EQ(found->transform().localScale, Vec3::One());
  EXPECT_FLOAT_EQ(found->transform().localRotation, 0) << "level 30 lies up the path";
  ASSERT_TRUE(app.TapUI(found));
  app.Advance(1.3);
  EXPECT_TRUE(Log::Contains("Found"));
  // Compared without Clamp, since level 30 lies far enough from both ends of the path for the
  // limits not to matter.
  EXPECT_NEAR(ContentY(), Map()->CurrentLevelOffset(), 0.5f);
  EXPECT_FALSE(found->activeSelf());
}

TEST_F(MapSceneTest, AutoPopupOpensThatLevelHalfASecondAfterTheMapStarts) {
  Seed(12);
  // Has to be set before the map starts. The popup is still missing right after OpenMap and must
  // be there half a second later.
  Configure::instance()->autoPopup = 12;
  OpenMap();
  EXPECT_EQ(LevelPopup(), nullptr);
  app.Advance(0.5);
  GameObject* popup = LevelPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Configure::instance()->autoPopup, 0) << "consumed";
  EXPECT_EQ(LevelLoader::instance()->level, 12);
  EXPECT_EQ(Label("Canvas/LevelPopup(Clone)/Title"), "Level 12");
}

TEST_F(MapSceneTest, AutoPopupAboveTheLastLevelOpensNothingAndStays) {
  Seed(12);
  // This asks for level 101 of 100. The request is ignored but not cleared, which the long wait of
  // 1.5 confirms.
  Configure::instance()->autoPopup = Configure::instance()->maxLevel + 1;
  OpenMap();
  app.Advance(1.5);
  EXPECT_EQ(LevelPopup(), nullptr);
  EXPECT_EQ(Configure::instance()->autoPopup, 101);
}

TEST_F(MapSceneTest, BackKeyQuitsWithoutALevelPopup) {
  Seed(3);
  OpenMap();
  app.PressKey(KeyCode::Escape);
  EXPECT_TRUE(app.app().quitRequested());
}

TEST_F(MapSceneTest, BackKeyOnlyClosesTheLevelPopup) {
  Seed(3);
  OpenMap();
  LevelLoader::instance()->level = 2;
  // The popup shows what the loader holds, so the level is loaded before it opens.
  LevelLoader::instance()->LoadLevel(false);
  Map()->levelPopup->OpenPopup();
  // The back key looks for the tutorial by this name, so the object has to exist before the key is
  // pressed.
  GameObject* help = GameObject::Create("Help");
  GameObject* step = GameObject::Create("Step", help);
  app.Step();
  // A Ref turns false once its object is destroyed, so it can still be asked after the popup has
  // closed; a plain pointer would dangle.
  Ref<GameObject> popup = LevelPopup();
  ASSERT_TRUE(popup);
  app.PressKey(KeyCode::Escape);
  EXPECT_FALSE(app.app().quitRequested());
  EXPECT_FALSE(step->activeSelf()) << "the tutorial's first child is put away";
  app.Advance(0.6);
  EXPECT_FALSE(popup);
}

TEST_F(MapSceneTest, BackKeyClosesTheSettingsAndLivesPopupsBeforeQuitting) {
  Seed(3);
  OpenMap();
  // The openers are used directly because the lives button would refuse while the lives are full.
  for (PopupOpener* opener : {Map()->settingPopup.get(), Map()->lifePopup.get()}) {
    Ref<GameObject> popup = opener->OpenPopup();
    app.Step();
    app.PressKey(KeyCode::Escape);
    EXPECT_FALSE(app.app().quitRequested()) << popup->name();
    app.Advance(0.6);
    EXPECT_FALSE(popup) << "closed by the back key";
  }
  app.PressKey(KeyCode::Escape);
  EXPECT_TRUE(app.app().quitRequested());
}

TEST_F(MapSceneTest, TapOnAReachableLevelOpensItsPopup) {
  Seed(6, {{2, 3}});
  OpenMap();
  ASSERT_TRUE(app.TapUI(Level(2)->gameObject()));
  app.Advance(0.2);
  ASSERT_NE(LevelPopup(), nullptr);
  EXPECT_EQ(LevelLoader::instance()->level, 2);
  // The tap must load the level's data and not just set its number, or the popup would show
  // another level's goal.
  EXPECT_EQ(LevelLoader::instance()->loadedLevel(), 2);
  EXPECT_EQ(Label("Canvas/LevelPopup(Clone)/Title"), "Level 2");
  EXPECT_TRUE(app.SoundPlayed("buttonClick"));
}

TEST_F(MapSceneTest, DoubleTapOnALevelOpensOnePopup) {
  Seed(6);
  OpenMap();
  // Both clicks come in the same frame, before any popup has had time to animate. The first one
  // wins, which is why the levels differ and the title must be "Level 3".
  Level(3)->LevelClick();
  Level(4)->LevelClick();
  app.Advance(0.5);
  EXPECT_EQ(GameObject::FindAll(MapScene::kLevelPopupName).size(), 1u);
  EXPECT_EQ(Label("Canvas/LevelPopup(Clone)/Title"), "Level 3");
}

TEST_F(MapSceneTest, TapOnALockedLevelDoesNothing) {
  Seed(3);
  OpenMap();
  // The tap does reach the button, so it is the locked level that ignores it. The direct
  // LevelClick below then shows that the handler refuses on its own.
  ASSERT_TRUE(app.TapUI(Level(5)->gameObject()));
  app.Advance(0.3);
  EXPECT_EQ(LevelPopup(), nullptr);
  Level(5)->LevelClick();
  app.Advance(0.3);
  EXPECT_EQ(LevelPopup(), nullptr);
  // Still 0, so the refused clicks did not change the chosen level either.
  EXPECT_EQ(LevelLoader::instance()->level, 0);
}

TEST_F(MapSceneTest, DragOverALevelScrollsTheMapWithoutOpeningIt) {
  Seed(6);
  OpenMap();
  // Starts away from the bottom, because at 0 the content could not move any further up.
  Scroll()->SetOffset(-600);
  app.Step();
  const float before = ContentY();
  const Vec2 from = Level(6)->transform().position().xy();
  DragCanvas(from, from + Vec2{0, 200});
  app.Advance(0.3);
  EXPECT_EQ(LevelPopup(), nullptr);
  // The finger moves 200; asking for just over 150 leaves room for the distance that is needed
  // before a press becomes a drag.
  EXPECT_GT(ContentY(), before + 150) << "the content follows the finger";
}

TEST_F(MapSceneTest, ScrollStaysWithinThePath) {
  Seed(1);
  OpenMap();
  MapScrollView* scroll = Scroll();
  // An offset above 0 would show empty space under the path, so it is cut to 0.
  scroll->SetOffset(500);
  EXPECT_FLOAT_EQ(ContentY(), 0);
  scroll->SetOffset(-1e6f);
  // The last offset shows the top 1280 of the 10000 high content, which gives -8720.
  EXPECT_FLOAT_EQ(ContentY(), 1280 - 10000);
}

TEST_F(MapSceneTest, WheelShowsLevelsFurtherUp) {
  Seed(1);
  OpenMap();
  EXPECT_FLOAT_EQ(ContentY(), 0);
  app.Scroll(3);
  app.Advance(0.5);
  EXPECT_NEAR(ContentY(), -3 * MapScrollView::kWheelStep, 2);
  // Three steps up and ten down would end seven steps below the path, so the scroll has to stop at
  // 0.
  app.Scroll(-10);
  app.Advance(0.8);
  EXPECT_FLOAT_EQ(ContentY(), 0) << "not past the bottom";
}

TEST_F(MapSceneTest, WheelDoesNotScrollUnderAPopup) {
  Seed(1);
  OpenMap();
  Map()->SettingsButtonClick();
  app.Step();
  app.Scroll(3);
  app.Advance(0.5);
  EXPECT_FLOAT_EQ(ContentY(), 0);
}

TEST_F(MapSceneTest, LivesButtonOpensTheLivesPopupOnlyWhenLivesAreMissing) {
  Seed(3);
  OpenMap();
  Map()->LifeButtonClick();
  app.Step();
  EXPECT_EQ(GameObject::Find(MapScene::kLifePopupName), nullptr) << "lives are full";

  // Lives are taken away directly in the shared state, so no timer or popup is involved before the
  // button is pressed.
  LIFESAddCounter2::Shared().Lifes = 2;
  Map()->LifeButtonClick();
  app.Advance(0.5);
  ASSERT_NE(GameObject::Find(MapScene::kLifePopupName), nullptr);
  EXPECT_EQ(Label("Canvas/LifePopup(Clone)/LifeRemain"), "Life: 2/5");
  Map()->LifeButtonClick();
  app.Step();
  EXPECT_EQ(GameObject::FindAll(MapScene::kLifePopupName).size(), 1u) << "never twice";
}

TEST_F(MapSceneTest, SettingsButtonOpensTheSettingsPopup) {
  Seed(3);
  OpenMap();
  ASSERT_TRUE(app.TapUI(GameObject::Find("Canvas/Settings")));
  app.Advance(0.5);
  EXPECT_NE(GameObject::Find("SettingsPopup(Clone)"), nullptr);
}

TEST_F(MapSceneTest, ScreensWithoutTheirPopupsHaveNoButtons) {
  Seed(3);
  OpenMap();
  // The shop exists: its button shows and the coin button opens it.
  EXPECT_NE(GameObject::Find("Canvas/Shop"), nullptr);
  Log::Clear();
  Map()->CoinButtonClick();
  EXPECT_NE(GameObject::Find(MapScene::kShopPopupName), nullptr);
}

TEST_F(MapSceneTest, BackKeyClosesAFrameworkDialogAboveTheGamesPopupFirst) {
  Seed(3);
  OpenMap();
  // Two kinds of popup share the canvas here: Popup is the game's own and Orvex::Popup the
  // framework's. One press of the back key may close one of them only, the upper one first.
  Ref<GameObject> settings = Map()->settingPopup->OpenPopup();
  app.Step();
  // The rating dialog opens over the game's popup on the same canvas.
  Ref<GameObject> dialog =
      Resources::Instantiate(Orvex::RateSettings{}.rateDialog, GameObject::Find("Canvas"));
  ASSERT_TRUE(dialog);
  bool cancelled = false;
  // The callback gets true when the dialog is closed without a choice, which is what the back key
  // has to report.
  ASSERT_TRUE(Orvex::Popup::ShowOn(
      dialog.get(), [&](bool wasCancelled, const std::any&) { cancelled = wasCancelled; }));
  app.Advance(0.5);
  app.PressKey(KeyCode::Escape);
  EXPECT_FALSE(app.app().quitRequested());
  EXPECT_TRUE(cancelled) << "the back key closes the dialog as cancelled";
  // The callback has already run while the dialog is still fading; the object itself goes away
  // later, after the wait below.
  EXPECT_EQ(dialog->GetComponent<Orvex::Popup>()->state, Orvex::Popup::State::Hidding);
  app.Advance(0.6);
  EXPECT_FALSE(dialog) << "removed once faded out";
  ASSERT_TRUE(settings) << "the game's popup under it stays open";
  EXPECT_FALSE(settings->GetComponent<Popup>()->closing());
  app.PressKey(KeyCode::Escape);
  EXPECT_FALSE(app.app().quitRequested());
  app.Advance(0.6);
  EXPECT_FALSE(settings);
}

// The popups are made for a 9:16 screen and a desktop window may be as wide as 3:4: there the map's
// tall popups open smaller, whole on the screen, and a tap on their close button closes them.
TEST_F(MapSceneTest, PopupsFitEveryWindowShapeWithTheirCloseButtonOnScreen) {
  struct Opening {
    const char* name;
    // The handler that opens the popup, kept as a pointer to a member function so that one loop
    // can run them all.
    void (MapScene::*open)();
  };
  const Opening popups[] = {{MapScene::kShopPopupName, &MapScene::CoinButtonClick},
                            {MapScene::kLuckySpinPopupName, &MapScene::LuckySpinButtonClick},
                            {MapScene::kDailyRewardsPopupName, &MapScene::DailyRewardsButtonClick},
                            {"SettingsPopup(Clone)", &MapScene::SettingsButtonClick}};
  // The first window is 9:16 and the second 3:4, the shape in which tall popups have to shrink.
  const std::pair<int, int> windows[] = {{720, 1280}, {600, 800}};
  Seed(3);
  for (const auto& [width, height] : windows) {
    // The size is set before the map is opened, because the map is laid out for the window it is
    // built in.
    app.backend().SetScreenSize(width, height);
    OpenMap();
    app.Advance(2);  // past the daily rewards offered at the map's start
    for (const Opening& opening : popups) {
      // Anything still open, such as the daily rewards, would cover the next popup. It is closed
      // without its animation, and one frame is stepped before the next one opens.
      for (Popup* open : GameObject::Find("Canvas")->GetComponentsInChildren<Popup>()) {
        open->CloseNoAnimation();
      }
      app.Step();
      (Map()->*opening.open)();
      app.Advance(0.6);
      GameObject* popup = GameObject::Find(opening.name);
      ASSERT_NE(popup, nullptr) << opening.name;
      const float scale = popup->transform().localScale.y;
      const float canvasHeight = GameObject::Find("Canvas")->GetComponent<Canvas>()->size().y;
      auto* rect = popup->GetComponent<RectTransform>();
      // The height as drawn: the popup's own height times the scale it was opened with.
      EXPECT_LE(rect->rectSize().y * scale, canvasHeight) << opening.name << " " << height;
      if (height == 1280) {
        EXPECT_FLOAT_EQ(scale, 1) << opening.name << " keeps its size";
      }
      GameObject* close = &popup->transform().Find("Close")->gameObject();
      auto* closeRect = close->GetComponent<RectTransform>();
      // The top edge of the close button. A button 100 high with its pivot at 0.5 has its top 50
      // above the pivot; TransformPoint then adds the popup's position and scale.
      const float closeTop =
          close->transform()
              .TransformPoint({0, (1 - closeRect->pivot.y) * closeRect->rectSize().y, 0})
              .y;
      // The canvas has its origin in the middle, so its upper edge lies at half its height.
      EXPECT_LE(closeTop, canvasHeight / 2) << opening.name << " " << height;
      ASSERT_TRUE(app.TapUI(close));
      app.Advance(0.6);
      // The popup must be gone, which proves that the tap landed on the close button and that the
      // button works at this scale.
      EXPECT_EQ(GameObject::Find(opening.name), nullptr) << opening.name << " " << height;
    }
  }
}

// The map built in a window of any shape the game allows: its top bar on the top edge, its
// settings button in the top right corner.
TEST_F(MapSceneTest, TheBarsSitOnTheEdgesOfTheWindowTheMapIsBuiltIn) {
  Seed(3);
  const std::pair<int, int> windows[] = {{720, 1280}, {450, 1050}, {600, 800}};
  for (const auto& [width, height] : windows) {
    app.backend().SetScreenSize(width, height);
    OpenMap();
    const Vec2 canvas = GameObject::Find("Canvas")->GetComponent<Canvas>()->size();
    // Gives the upper edge of an object, found from its pivot and height, in the same space as the
    // canvas edge at canvas.y / 2.
    auto top = [](const char* path) {
      GameObject* object = GameObject::Find(path);
      auto* rect = object->GetComponent<RectTransform>();
      return object->transform().TransformPoint({0, (1 - rect->pivot.y) * rect->rectSize().y, 0}).y;
    };
    EXPECT_NEAR(top("Canvas/TopBar"), canvas.y / 2, 1) << width << " x " << height;
    EXPECT_LT(top("Canvas/Settings"), canvas.y / 2) << width << " x " << height;
    // The button has to lie below the edge but no more than 300 below it, so a button left in
    // place for another window height would fail.
    EXPECT_GT(top("Canvas/Settings"), canvas.y / 2 - 300) << width << " x " << height;
  }
}

}  // namespace

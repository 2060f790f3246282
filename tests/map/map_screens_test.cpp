// The map's screens rendered off screen, as a player sees them: the map at level 1 and at level 12,
// the level popup, the settings popup, the lives popup and the level screen's settings popup.
// SUGARFALL_KEEP_SCREENS=<folder> keeps the pictures for review.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include "app/map_templates.h"
#include "app/scenes/framework_dialogs.h"
#include "framework/core/gdpr_manager.h"
#include "framework/core/rate_settings.h"
#include "framework/localization/localization_manager.h"
#include "framework/ui/popup.h"
#include "map/popup.h"
#include "map/popup_opener.h"
#include "map_test_support.h"
#include "platform/desktop_ad_card.h"
#include "platform/engine_prefs.h"
#include "platform/resources.h"
#include "platform/sdl/offscreen.h"
#include "platform/version.h"
#include "progress/date_text.h"
#include "progress/fortune_wheel_manager.h"
#include "progress/lifes_add_counter2.h"
#include "progress/progress_keys.h"
#include "support/drawn_both_ways.h"
#include "support/screen_pixels.h"
#include "support/text_fit.h"

using namespace platform;
using map_test::MapFixture;

namespace {

using screen_pixels::MeanAround;
using screen_pixels::PixelAt;
using screen_pixels::Rgb;
using screen_pixels::Surface;

class MapScreens : public ::testing::Test, public MapFixture {
 protected:
  ~MapScreens() override {
    const char* keep = std::getenv("SUGARFALL_KEEP_SCREENS");
    if (!keep) return;
    std::error_code ignored;
    std::filesystem::create_directories(keep, ignored);
    for (const auto& entry : std::filesystem::directory_iterator(app.dataDir(), ignored)) {
      if (entry.path().extension() != ".png") continue;
      std::filesystem::copy_file(entry.path(),
                                 std::filesystem::path(keep) / entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing, ignored);
    }
  }

  Surface Render(const std::string& name) {
    const auto file = app.dataDir() / name;
    EXPECT_TRUE(RenderToPng(720, 1280, file)) << name;
    return Surface(IMG_Load(file.c_str()), SDL_FreeSurface);
  }
  void OpenPopup(const char* templatePath) {
    auto* opener = GameObject::Create("Opener")->AddComponent<PopupOpener>();
    opener->popupTemplate = templatePath;
    opener->OpenPopup();
    app.Advance(0.6);
  }
};

// Merging the sprites of one texture into geometry calls changes no pixel of the map.
TEST_F(MapScreens, MapDrawnByTextureHasThePixelsOfSpriteBySprite) {
  Seed(12, {{1, 3}, {2, 2}, {3, 1}});
  OpenMap();
  app.Advance(0.5);
  const auto drawn = screen_pixels::DrawnBothWays(720, 1280);
  EXPECT_EQ(drawn.differingPixels, 0);
  // The turned stars are copied one by one here (the software renderer), and each covers its
  // button: most runs end there.
  EXPECT_GE(drawn.mergedSprites, 60) << "buttons and their numbers go through geometry";
}

TEST_F(MapScreens, MapAtLevelOne) {
  Seed(1);
  OpenMap();
  app.Advance(0.5);
  Surface frame = Render("map_level_1.png");
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->w, 720);
  // The current level's button is drawn where the map placed it: pink, not the green hills.
  const Vec3 button = Level(1)->transform().position();
  const Rgb centre =
      PixelAt(frame.get(), static_cast<int>(360 + button.x), static_cast<int>(640 - button.y + 35));
  EXPECT_GT(centre.r, centre.g + 40) << "the current level is pink";
  // The top bar is pink across the top.
  const Rgb bar = PixelAt(frame.get(), 360, 15);
  EXPECT_GT(bar.r, 200);
  EXPECT_GT(bar.r, bar.b);
}

TEST_F(MapScreens, MapAtLevelTwelveWithStars) {
  Seed(12,
       {{1, 3}, {2, 3}, {3, 2}, {4, 3}, {5, 1}, {6, 3}, {7, 2}, {8, 3}, {9, 3}, {10, 2}, {11, 1}});
  LevelLoader::instance()->level = 11;
  OpenMap();
  OpenMap();  // a return to the map: it jumps to the played level
  app.Advance(0.5);
  Surface frame = Render("map_level_12.png");
  ASSERT_TRUE(frame);
  const Vec3 star = Level(11)->star1->transform().position();
  const Rgb gold =
      MeanAround(frame.get(), static_cast<int>(360 + star.x), static_cast<int>(640 - star.y));
  EXPECT_GT(gold.r - gold.b, 60) << "an earned star is gold";
  const Vec3 unearned = Level(11)->star3->transform().position();
  const Rgb grey = MeanAround(frame.get(), static_cast<int>(360 + unearned.x),
                              static_cast<int>(640 - unearned.y));
  EXPECT_LT(std::abs(grey.r - grey.b), 40) << "a star not earned is grey";
}

TEST_F(MapScreens, LevelPopup) {
  Seed(8, {{5, 2}});
  OpenMap();
  GameData::instance()->SaveBeginFiveMoves(3);
  GameData::instance()->SaveBeginRainbow(0);
  LevelLoader::instance()->level = 5;
  LevelLoader::instance()->LoadLevel(false);
  Map()->levelPopup->OpenPopup();
  app.Advance(0.6);
  Surface frame = Render("level_popup.png");
  ASSERT_TRUE(frame);
  const Rgb card = PixelAt(frame.get(), 110, 600);
  EXPECT_GT(card.Brightness(), 650) << "the popup's cream card";
  const Rgb dimmed = PixelAt(frame.get(), 10, 1270);
  EXPECT_LT(dimmed.Brightness(), 300) << "the map behind is dimmed";
}

// The same popup with the five-moves booster chosen: its tick shown, its count badge gone with
// the count.
TEST_F(MapScreens, LevelPopupWithABoosterChosen) {
  Seed(8, {{5, 2}});
  OpenMap();
  GameData::instance()->SaveBeginFiveMoves(3);
  UILevelPopup* popup = OpenLevel(5);
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(app.TapUI(GameObject::Find("Canvas/LevelPopup(Clone)/Booster1")));
  app.Advance(0.3);
  Surface frame = Render("level_popup_booster_chosen.png");
  ASSERT_TRUE(frame);
  GameObject* badge = popup->number1->gameObject()->parent();
  const Vec3 at = badge->transform().position();
  const Rgb where =
      MeanAround(frame.get(), static_cast<int>(360 + at.x), static_cast<int>(640 - at.y));
  EXPECT_LT(where.r - where.b, 60) << "no red badge left where the count was";
}

TEST_F(MapScreens, SettingsPopup) {
  Seed(3);
  OpenMap();
  Map()->SettingsButtonClick();
  app.Advance(0.6);
  Surface frame = Render("settings_popup.png");
  ASSERT_TRUE(frame);
  EXPECT_GT(PixelAt(frame.get(), 360, 900).Brightness(), 500);
  GameObject* version = GameObject::Find("Canvas/SettingsPopup(Clone)/Version");
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->GetComponent<Text>()->text, std::string("v") + GameVersion() + " ");
}

TEST_F(MapScreens, RateDialogGrowsInOverTheMap) {
  Seed(3);
  OpenMap();
  // The start-up scene builds the text table in the game; here the dialog needs one of its own.
  auto* texts = GameObject::Create("Texts")->AddComponent<Orvex::LocalizationManager>();
  texts->localizationFile = "localization/texts";
  app.Step();
  GameObject* dialog =
      Resources::Instantiate(Orvex::RateSettings{}.rateDialog, GameObject::Find("Canvas"));
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(Orvex::Popup::ShowOn(dialog, nullptr));
  app.Step(6);
  Surface opening = Render("rate_dialog_opening.png");
  app.Advance(0.5);
  Surface shown = Render("rate_dialog.png");
  ASSERT_TRUE(opening && shown);
  // Half way the map still shows through the dim; once shown, the card covers the centre.
  EXPECT_GT(PixelAt(opening.get(), 360, 1150).Brightness(),
            PixelAt(shown.get(), 360, 1150).Brightness());
  EXPECT_EQ(dialog->GetComponent<Orvex::Popup>()->state, Orvex::Popup::State::Shown);
}

TEST_F(MapScreens, LivesPopup) {
  Seed(3);
  OpenMap();
  LIFESAddCounter2::Shared().Lifes = 2;
  Map()->LifeButtonClick();
  app.Advance(0.6);
  Surface frame = Render("lives_popup.png");
  ASSERT_TRUE(frame);
  EXPECT_GT(PixelAt(frame.get(), 120, 700).Brightness(), 500);
}

TEST_F(MapScreens, InLevelSettingsPopup) {
  Seed(3);
  OpenMap();
  OpenPopup(map_templates::kInLevelSettingsPopup);
  Surface frame = Render("in_level_settings_popup.png");
  ASSERT_TRUE(frame);
  EXPECT_GT(PixelAt(frame.get(), 360, 640).Brightness(), 500);
}

// The lucky wheel of a fresh install (the free turn ready), the wheel turning, the prize popup
// after the turn, and the daily rewards on the third day of a streak.
TEST_F(MapScreens, LuckyWheelStillTurningAndItsPrize) {
  Seed(3, {}, 250);
  OpenMap();
  Map()->LuckySpinButtonClick();
  app.Advance(0.6);
  Surface still = Render("lucky_wheel.png");
  ASSERT_TRUE(still);
  auto* wheel =
      GameObject::Find(MapScene::kLuckySpinPopupName)->GetComponent<FortuneWheelManager>();
  ASSERT_TRUE(wheel->isFreeTurnAvailable());
  const Rgb freeButton = MeanAround(still.get(), 360, 640 + 300);
  EXPECT_GT(freeButton.g, freeButton.r) << "the green free spin button";

  wheel->TurnWheelButtonClick();
  app.Advance(1.0);
  Surface turning = Render("lucky_wheel_turning.png");
  ASSERT_TRUE(turning);
  const float angle = wheel->Circle->transform().localRotation;
  EXPECT_LT(angle, -100) << "well into its turn";
  EXPECT_GT(angle, wheel->finalAngle());

  app.Advance(3.6);
  ASSERT_NE(GameObject::Find("SprinPricePopup(Clone)"), nullptr);
  Surface prize = Render("spin_prize_popup.png");
  ASSERT_TRUE(prize);
  EXPECT_GT(PixelAt(prize.get(), 360, 760).Brightness(), 500) << "the popup's card";
}

TEST_F(MapScreens, DailyRewardsOnTheThirdDay) {
  Seed(3);
  EnginePrefs::SetInt(EngineKeys::LastReward, 2);
  EnginePrefs::SetString(EngineKeys::LastRewardTime,
                         FormatRoundTripDate(app.app().clock().wallStart - std::chrono::hours(30)));
  OpenMap();
  app.Advance(1.6);  // the map opens the claimable day by itself
  ASSERT_NE(GameObject::Find(MapScene::kDailyRewardsPopupName), nullptr);
  Surface frame = Render("daily_rewards.png");
  ASSERT_TRUE(frame);
  // Day 3 (the last tile of the first row) is highlighted gold, day 1 green.
  const Rgb day3 = MeanAround(frame.get(), 360 + 190, 640 - 300 - 60);
  const Rgb day1 = MeanAround(frame.get(), 360 - 190, 640 - 300 - 60);
  EXPECT_GT(day3.r - day3.b, 60) << "the claimable day is gold";
  EXPECT_GT(day1.g, day1.r) << "a claimed day is green";
}

// The map in the tallest window the game allows (9:21): its bar on the top edge; the lucky wheel in
// the widest (3:4): made smaller to fit, its red close button on the screen.
TEST_F(MapScreens, TheTallestAndTheWidestWindow) {
  Seed(3);
  app.backend().SetScreenSize(450, 1050);
  OpenMap();
  ASSERT_TRUE(RenderToPng(450, 1050, app.dataDir() / "map_tall_window.png"));
  Surface tall(IMG_Load((app.dataDir() / "map_tall_window.png").c_str()), SDL_FreeSurface);
  ASSERT_TRUE(tall);
  const Rgb bar = PixelAt(tall.get(), 225, 12);
  EXPECT_GT(bar.r, 200) << "the pink bar at the top";
  EXPECT_GT(bar.r, bar.b);

  app.backend().SetScreenSize(600, 800);
  OpenMap();
  Map()->LuckySpinButtonClick();
  app.Advance(0.6);
  ASSERT_TRUE(RenderToPng(600, 800, app.dataDir() / "lucky_wheel_wide_window.png"));
  Surface wide(IMG_Load((app.dataDir() / "lucky_wheel_wide_window.png").c_str()), SDL_FreeSurface);
  ASSERT_TRUE(wide);
  GameObject* close = GameObject::Find("Canvas/LuckySpinPopup(Clone)/Close");
  ASSERT_NE(close, nullptr);
  const Vec2 at = app.CanvasToScreen(close->transform().position().xy());
  // Beside the white cross, inside the red button.
  const Rgb red =
      MeanAround(wide.get(), static_cast<int>(at.x) - 28, 800 - static_cast<int>(at.y), 3);
  EXPECT_GT(red.r, red.g + 60) << "the close button on the screen";
}

// Every label of the map's screens fits its rectangle, in English and in Spanish (which runs
// longer): the map, its popups, the wheel's prize after a turn and the daily reward's message for
// the seventh day (the largest reward).
TEST_F(MapScreens, EveryLabelFitsInBothLanguages) {
  Seed(8, {{5, 2}});
  OpenMap();
  GameObject* canvas = GameObject::Find("Canvas");
  const std::vector<std::string> none;
  struct Screen {
    const char* name;
    std::function<void()> open;
  };
  const Screen screens[] = {
      {"the map", [] {}},
      {"the level popup", [this] { OpenLevel(5); }},
      {"the settings", [this] { Map()->SettingsButtonClick(); }},
      {"the shop", [this] { Map()->CoinButtonClick(); }},
      {"the lives",
       [this] {
         LIFESAddCounter2::Shared().Lifes = 2;
         Map()->LifeButtonClick();
       }},
      {"the wheel's prize",
       [this] {
         Map()->LuckySpinButtonClick();
         app.Advance(0.6);
         auto* wheel =
             GameObject::Find(MapScene::kLuckySpinPopupName)->GetComponent<FortuneWheelManager>();
         if (wheel->isFreeTurnAvailable()) {
           wheel->TurnWheelButtonClick();
         } else {
           wheel->TurnWheelForCoins();
         }
         app.Advance(4.6);
       }},
      {"the free Gems", [this] { Map()->FreeCoinsButtonClick(); }},
      {"the advert",
       [] {
         DesktopAdCard::Settings advert;
         advert.rewarded = true;
         advert.seconds = 15;
         DesktopAdCard::Open(advert);
       }},
      {"the daily reward",
       [this] {
         EnginePrefs::SetInt(EngineKeys::LastReward, 6);
         EnginePrefs::SetString(EngineKeys::LastRewardTime,
                                FormatRoundTripDate(Time::Now() - std::chrono::hours(30)));
         Map()->DailyRewardsButtonClick();
         app.Advance(0.6);
         app.TapUI(GameObject::Find("Canvas/DailyRewardsPopup(Clone)/Claim"));
       }},
  };
  for (const char* language : {"en", "es"}) {
    Orvex::LocalizationManager::SetLanguage(language);
    for (const Screen& shown : screens) {
      for (Popup* open : canvas->GetComponentsInChildren<Popup>()) open->CloseNoAnimation();
      app.Step();
      shown.open();
      app.Advance(0.6);
      EXPECT_EQ(text_fit::Overflowing(*canvas), none) << language << ", " << shown.name;
      if (GameObject* advert = GameObject::Find(DesktopAdCard::kObjectName)) {
        EXPECT_EQ(text_fit::Overflowing(*advert), none) << language << ", " << shown.name;
        GameObject::Destroy(advert);
      }
    }
  }
  EXPECT_NE(GameObject::Find("Canvas/DailyRewardsPopup(Clone)/Reward"), nullptr)
      << "the reward's message was looked at";
  Orvex::LocalizationManager::SetLanguage("en");
}

// Spanish runs longer than English: the map, the level popup and the settings popup in Spanish.
TEST_F(MapScreens, MapAndPopupsInSpanish) {
  Seed(8, {{5, 2}});
  OpenMap();
  Orvex::LocalizationManager::SetLanguage("es");
  app.Advance(0.5);
  Surface map = Render("map_es.png");
  ASSERT_TRUE(map);
  LevelLoader::instance()->level = 5;
  LevelLoader::instance()->LoadLevel(false);
  Map()->levelPopup->OpenPopup();
  app.Advance(0.6);
  EXPECT_EQ(Label("Canvas/LevelPopup(Clone)/Title"), "Nivel 5");
  Surface popup = Render("level_popup_es.png");
  ASSERT_TRUE(popup);
  EXPECT_GT(PixelAt(popup.get(), 110, 600).Brightness(), 650) << "the popup's cream card";
  GameObject::Destroy(GameObject::Find("Canvas/LevelPopup(Clone)"));
  app.Step();
  Map()->SettingsButtonClick();
  app.Advance(0.6);
  EXPECT_EQ(Label("Canvas/SettingsPopup(Clone)/Title"), "Ajustes");
  ASSERT_TRUE(Render("settings_popup_es.png"));
  Orvex::LocalizationManager::SetLanguage("en");
}

// The framework's own dialogs over the map: the terms step, its detailed choices, the rate prompt.
TEST_F(MapScreens, ConsentAndRateDialogs) {
  Seed(3);
  // Today's reward is claimed: the daily rewards popup stays away.
  EnginePrefs::SetString(EngineKeys::LastRewardTime,
                         FormatRoundTripDate(app.app().clock().wallStart));
  OpenMap();
  RegisterFrameworkDialogs();
  GameObject* canvas = GameObject::Find("Canvas");
  const struct {
    std::string dialog;
    const char* language;
    const char* png;
  } dialogs[] = {{Orvex::ConsentSettings{}.termsDialog, "en", "consent_dialog.png"},
                 {Orvex::ConsentSettings{}.consentDialog, "en", "consent_options_dialog.png"},
                 {Orvex::RateSettings{}.rateDialog, "en", "rate_dialog.png"},
                 {Orvex::ConsentSettings{}.termsDialog, "es", "consent_dialog_es.png"},
                 {Orvex::ConsentSettings{}.consentDialog, "es", "consent_options_dialog_es.png"},
                 {Orvex::RateSettings{}.rateDialog, "es", "rate_dialog_es.png"}};
  for (const auto& entry : dialogs) {
    Orvex::LocalizationManager::SetLanguage(entry.language);
    SCOPED_TRACE(entry.png);
    GameObject* dialog = Resources::Instantiate(entry.dialog, canvas);
    ASSERT_NE(dialog, nullptr);
    Orvex::Popup::ShowOn(dialog, {});  // as its manager opens it: fading in
    app.Advance(0.6);
    Surface frame = Render(entry.png);
    ASSERT_TRUE(frame);
    EXPECT_LT(PixelAt(frame.get(), 360, 15).r, 120) << "the map behind is dimmed";
    GameObject::Destroy(dialog);
    app.Step();
  }
  Orvex::LocalizationManager::SetLanguage("en");
}

}  // namespace
